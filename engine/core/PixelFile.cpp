/*
 * Stores and loads an image as a 16-byte header followed by its raw pixels. Both directions share
 * the header layout and the side limit, and the reader accepts a file only when its length matches
 * the header exactly.
 */
#include "engine/core/PixelFile.h"

#include <array>
#include <cstring>
#include <fstream>

namespace engine {
namespace {

constexpr char kMagic[8] = {'V', 'P', 'I', 'X', 'E', 'L', 'S', '1'};
constexpr std::uint32_t kMaxSide = 16384;
using Header = std::array<unsigned char, 16>;

std::uint32_t ReadLittle(const unsigned char* p) {
  // The top byte is widened to unsigned before its shift, since 128 or more shifted by 24 does not
  // fit an int.
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
void WriteLittle(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

}  // namespace

bool ReadPixelFile(const std::string& path, int& width, int& height,
                   std::vector<std::uint8_t>& rgba, std::string& error) {
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  Header header{};
  // The stream was opened at its end, so the position is the file's size.
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
  in.seekg(0);
  if (!in || size < static_cast<std::streamoff>(header.size()) ||
      !in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
      std::memcmp(header.data(), kMagic, sizeof kMagic) != 0) {
    error = "not a pixel file: " + path;
    return false;
  }
  const std::uint32_t w = ReadLittle(&header[8]), h = ReadLittle(&header[12]);
  // For 2 x 3 pixels this is 24, so the file must have 40 bytes. At the side limit the pixels take
  // 1 GiB.
  const std::uint64_t bytes = std::uint64_t{w} * h * 4;
  if (w == 0 || h == 0 || w > kMaxSide || h > kMaxSide ||
      static_cast<std::uint64_t>(size) != header.size() + bytes) {
    error = "pixel file " + path + " does not hold the size it says";
    return false;
  }
  rgba.resize(bytes);
  if (!in.read(reinterpret_cast<char*>(rgba.data()), static_cast<std::streamsize>(bytes))) {
    error = "cannot read pixel file " + path;
    return false;
  }
  // Set last: after a failure the caller's width and height are unchanged, though rgba may already
  // be resized.
  width = static_cast<int>(w);
  height = static_cast<int>(h);
  return true;
}

bool WritePixelFile(const std::string& path, int width, int height, const std::uint8_t* rgba,
                    std::string& error) {
  if (width <= 0 || height <= 0 || static_cast<std::uint32_t>(width) > kMaxSide ||
      static_cast<std::uint32_t>(height) > kMaxSide || !rgba) {
    error = "no pixels to write to " + path;
    return false;
  }
  Header header{};
  std::memcpy(header.data(), kMagic, sizeof kMagic);
  WriteLittle(&header[8], static_cast<std::uint32_t>(width));
  WriteLittle(&header[12], static_cast<std::uint32_t>(height));
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(header.data()), header.size());
  out.write(reinterpret_cast<const char*>(rgba),
            static_cast<std::streamsize>(static_cast<std::size_t>(width) * height * 4));
  // The stream keeps its error state, so this reports a failed open as well as a failed write.
  if (!out.flush()) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace engine
