// Draws the app's images into the build's assets folder: the background, the title logo, the
// particle sprites and the window icon. Everything is computed here (the logo's letters come from
// DejaVu Sans Bold), so the pictures are ours and the same on every build.
//
//   imagegen OUTPUT_DIR DEJAVU_SANS_BOLD_TTF [ICON_DIR SIZE...]

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Pictures.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: imagegen OUTPUT_DIR DEJAVU_SANS_BOLD_TTF [ICON_DIR SIZE...]\n"
                 "(ICON_DIR also gets maskable-512.png)\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = imagegen::Background(dir + "/background.png") &&
            imagegen::Logo(dir + "/logo.png", argv[2]) && imagegen::Spark(dir + "/spark.png") &&
            imagegen::Heart(dir + "/heart.png") && imagegen::Smoke(dir + "/smoke.png") &&
            imagegen::Icon(dir + "/icon.png", 64);
  // The desktop's icon theme, one SIZE.png a size.
  for (int i = 4; ok && i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    ok = size > 0 && imagegen::Icon(std::string(argv[3]) + "/" + argv[i] + ".png", size);
  }
  // The web page's maskable icon, beside them.
  if (ok && argc > 3) ok = imagegen::Icon(std::string(argv[3]) + "/maskable-512.png", 512, true);
  return ok ? 0 : 1;
}
