// The window's first place on screens of every shape, for the 540x960 layout.

#include <gtest/gtest.h>

#include "engine/backends/sdl/WindowFit.h"

namespace {

using engine::FitWindow;
using engine::WindowRect;

// Compares FitWindow's result with a worked-out rectangle for each usable area, then checks
// separately that it stays inside that area. No case enlarges the window past 540x960.
TEST(WindowFit, TheLayoutsSizeWhereItFitsElseTheLargestPortraitInsideTheUsableArea) {
  struct Case {
    const char* screen;
    WindowRect usable, expected;
  };
  // Rectangles are x, y, width, height. Fractions round down: a height of 728 gives 540 * 728 /
  // 960 = 409.5, so 409 wide, and x = (1366 - 409) / 2 = 478. The sliver's width would round to 0
  // but must stay 1.
  const Case cases[] = {
      {"full HD", {0, 0, 1920, 1080}, {690, 60, 540, 960}},
      {"full HD less a top panel", {0, 32, 1920, 1048}, {690, 76, 540, 960}},
      {"exactly the layout", {0, 0, 540, 960}, {0, 0, 540, 960}},
      {"1366x768", {0, 0, 1366, 768}, {467, 0, 432, 768}},
      {"1366x768 less a bottom panel", {0, 0, 1366, 728}, {478, 0, 409, 728}},
      {"a second screen to the right", {1920, 0, 1280, 720}, {2357, 0, 405, 720}},
      {"narrower than the layout", {0, 0, 360, 1200}, {0, 280, 360, 640}},
      {"narrow and short", {0, 0, 300, 400}, {37, 0, 225, 400}},
      {"a sliver", {0, 0, 1, 1}, {0, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    const WindowRect got = FitWindow(540, 960, c.usable);
    EXPECT_EQ(got, c.expected) << got.x << "," << got.y << " " << got.width << "x" << got.height;
    // Bounds start at the area's own origin, which is 1920 rather than 0 on the second screen.
    EXPECT_GE(got.x, c.usable.x);
    EXPECT_GE(got.y, c.usable.y);
    EXPECT_LE(got.x + got.width, c.usable.x + c.usable.width);
    EXPECT_LE(got.y + got.height, c.usable.y + c.usable.height);
  }
}

}  // namespace
