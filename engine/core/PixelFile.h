#pragma once
// Pixel files: an image's RGBA bytes as they are, which the build stores beside the pictures the
// desktop app draws, since reading them takes a fraction of a PNG's decode. A file is 8 bytes
// "VPIXELS1", the width and the height (4 bytes each, little-endian), then the rows from the top,
// 4 bytes a pixel.

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// A file that is missing, cut short, longer or otherwise not one gives false and `error` naming
// the path.
bool ReadPixelFile(const std::string& path, int& width, int& height,
                   std::vector<std::uint8_t>& rgba, std::string& error);
// `rgba` holds width x height pixels.
bool WritePixelFile(const std::string& path, int width, int height, const std::uint8_t* rgba,
                    std::string& error);

}  // namespace engine
