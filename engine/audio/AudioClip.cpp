#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

std::uint32_t Le32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
std::uint16_t Le16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::Load(const std::string& name, const std::string& path,
                                           std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open sound clip " + path;
    return nullptr;
  }
  unsigned char riff[12];
  if (!in.read(reinterpret_cast<char*>(riff), 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
      std::memcmp(riff + 8, "WAVE", 4) != 0) {
    error = "sound clip " + path + " is not a WAV file";
    return nullptr;
  }
  std::uint32_t byteRate = 0;
  for (;;) {
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
    const std::uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[16];
      in.read(reinterpret_cast<char*>(fmt), 16);
      if (Le16(fmt) != 1) {
        error = "sound clip " + path + " is not PCM";
        return nullptr;
      }
      byteRate = Le32(fmt + 8);
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (byteRate == 0) break;
      return std::make_unique<AudioClip>(name, path, static_cast<float>(size) / byteRate);
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  error = "sound clip " + path + " has no PCM data";
  return nullptr;
}

}  // namespace engine
