/*
 * Works out a WAV clip's length from its headers alone, without decoding a sample. Load checks the
 * RIFF/WAVE signature, then walks the chunks, gathering format and rates until the data chunk lets
 * it compute seconds; fmt, and fact for ADPCM, must therefore come before data.
 */
#include "engine/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

std::uint32_t Le32(const unsigned char* p) {
  // The top byte is made unsigned first: 128 or more shifted left by 24 does not fit a signed int.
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
  constexpr std::uint16_t kPcm = 1, kImaAdpcm = 0x11;
  std::uint16_t format = 0;
  std::uint32_t rate = 0, byteRate = 0;
  std::uint32_t frames = 0;  // from the fact chunk, which a compressed clip has before its data
  for (;;) {
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), 8)) break;
    const std::uint32_t size = Le32(chunk + 4);
    if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
      unsigned char fmt[16];
      in.read(reinterpret_cast<char*>(fmt), 16);
      format = Le16(fmt);
      if (format != kPcm && format != kImaAdpcm) {
        error = "sound clip " + path + " is neither PCM nor IMA ADPCM";
        return nullptr;
      }
      rate = Le32(fmt + 4);
      byteRate = Le32(fmt + 8);
      // Chunks are padded to an even length: of size 18, 16 bytes are read and 2 skipped; an odd
      // size skips one more.
      in.seekg(size - 16 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "fact", 4) == 0 && size >= 4) {
      unsigned char fact[4];
      in.read(reinterpret_cast<char*>(fact), 4);
      frames = Le32(fact);
      in.seekg(size - 4 + (size & 1), std::ios::cur);
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      if (format == kPcm && byteRate != 0) {
        // For example, 88200 bytes at 44100 bytes per second last 2 s.
        return std::make_unique<AudioClip>(name, path, static_cast<float>(size) / byteRate);
      }
      if (format == kImaAdpcm && rate != 0 && frames != 0) {
        // Compressed bytes are not a sample count, so frames are used: 33075 at 22050 Hz last 1.5
        // s.
        return std::make_unique<AudioClip>(name, path, static_cast<float>(frames) / rate);
      }
      // Data reached without a usable format, rate or frame count fails the load; later chunks are
      // not searched.
      break;
    } else {
      in.seekg(size + (size & 1), std::ios::cur);
    }
  }
  error = "sound clip " + path + " has no sound data";
  return nullptr;
}

}  // namespace engine
