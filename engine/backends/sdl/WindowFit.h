#pragma once
// Where the window first opens: at the layout's own size where the screen has room for it, else
// at the largest size of the layout's shape that fits the screen's usable area (the screen less
// its panels and docks), centred in that area. A 540x960 layout on a 1366x768 screen opens at
// 432x768, wholly on the screen; the user may resize it from there.

#include <algorithm>
#include <cstdint>

namespace engine {

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

// `usable` is the display's usable area in screen coordinates, not empty.
constexpr WindowRect FitWindow(int layoutWidth, int layoutHeight, WindowRect usable) {
  const std::int64_t tallest = std::int64_t{usable.width} * layoutHeight / layoutWidth;
  const int height = static_cast<int>(
      std::max<std::int64_t>(1, std::min<std::int64_t>({layoutHeight, usable.height, tallest})));
  const int width =
      std::max(1, static_cast<int>(std::int64_t{height} * layoutWidth / layoutHeight));
  return {usable.x + (usable.width - width) / 2, usable.y + (usable.height - height) / 2, width,
          height};
}

}  // namespace engine
