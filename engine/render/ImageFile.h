#pragma once
// PNG files in and out (stb_image and stb_image_write from Debian's libstb-dev): sprites the
// renderer uploads, and the screenshots and pictures the backends save.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct Pixels {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;  // row-major from the top row, 4 bytes a pixel
};

// Decodes an image file to RGBA. On failure returns false and sets `error` naming the path.
bool LoadImageFile(const std::string& path, Pixels& out, std::string& error);
// Writes RGBA pixels as PNG. On failure returns false and sets `error` naming the path.
bool SavePng(const std::string& path, const Pixels& pixels, std::string& error);
// The PNG file of RGBA pixels, in memory; empty when there are none.
std::string EncodePng(const Pixels& pixels);

}  // namespace engine
