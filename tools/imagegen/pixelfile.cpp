// Stores PNG images as pixel files (engine/core/PixelFile.h), each the bytes the app's own decode
// gives (stb_image, as engine/render/ImageFile.cpp), for the desktop app to read without decoding.
//
//   pixelfile IN.png OUT.rgba [IN.png OUT.rgba ...]

#include <cstdio>
#include <string>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

#include "engine/core/PixelFile.h"

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 == 0) {
    std::fprintf(stderr, "usage: pixelfile IN.png OUT.rgba [IN.png OUT.rgba ...]\n");
    return 2;
  }
  for (int i = 1; i + 1 < argc; i += 2) {
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = stbi_load(argv[i], &width, &height, &channels, 4);
    std::string error = rgba ? "" : std::string("cannot read ") + argv[i];
    const bool ok = rgba && engine::WritePixelFile(argv[i + 1], width, height, rgba, error);
    stbi_image_free(rgba);
    if (!ok) {
      std::fprintf(stderr, "pixelfile: %s\n", error.c_str());
      return 1;
    }
  }
  return 0;
}
