/*
 * Converts between PNG files and tightly packed RGBA buffers, leaving the coding to stb. Both
 * writing paths first refuse a buffer shorter than width x height x 4 bytes, because stb gets a
 * bare pointer and would read past the end.
 */
#include "engine/render/ImageFile.h"

// Implemented here only: the engine links no other copy of stb_image or stb_image_write.
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_FAILURE_USERMSG
#include <stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace engine {

bool LoadImageFile(const std::string& path, Pixels& out, std::string& error) {
  int channels = 0;
  // Asking for 4 channels makes stb expand grey or RGB files to RGBA, so sizes below use 4,
  // whatever `channels` reports.
  stbi_uc* data = stbi_load(path.c_str(), &out.width, &out.height, &channels, 4);
  if (!data) {
    error = "cannot read image " + path + ": " + stbi_failure_reason();
    return false;
  }
  // The cast comes first so the product is computed in size_t: 30000 x 20000 x 4 would overflow an
  // int.
  out.rgba.assign(data, data + static_cast<std::size_t>(out.width) * out.height * 4);
  stbi_image_free(data);
  return true;
}

bool SavePng(const std::string& path, const Pixels& pixels, std::string& error) {
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4) {
    error = "no pixels to write to " + path;
    return false;
  }
  if (!stbi_write_png(path.c_str(), pixels.width, pixels.height, 4, pixels.rgba.data(),
                      pixels.width * 4)) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

std::string EncodePng(const Pixels& pixels) {
  std::string png;
  if (pixels.width <= 0 || pixels.height <= 0 ||
      pixels.rgba.size() < static_cast<std::size_t>(pixels.width) * pixels.height * 4)
    return png;
  // Captures nothing, so it converts to the plain function pointer stb takes; the string travels
  // through `context`.
  const auto append = [](void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                               static_cast<std::size_t>(size));
  };
  if (!stbi_write_png_to_func(append, &png, pixels.width, pixels.height, 4, pixels.rgba.data(),
                              pixels.width * 4))
    png.clear();
  return png;
}

}  // namespace engine
