#include <algorithm>
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Pictures.h"

namespace imagegen {

// The window's icon: the title's crescent and a star on a violet disc with a gold rim. Drawn at
// each size rather than scaled, so that small icons stay sharp. The maskable one (for a phone's
// home screen, which cuts its own shape) fills the square with the disc's outer tone and keeps the
// disc inside the central circle of 80% that every mask leaves whole.
bool Icon(const std::string& path, int size, bool maskable) {
  Canvas c(size, size);
  const float k = size / 64.0f * (maskable ? 0.8f : 1.0f);
  const float o = (size - 64 * k) / 2;  // the disc's square, centred
  const Rgba inner{0.30f, 0.21f, 0.52f, 1}, outer{0.12f, 0.08f, 0.25f, 1};
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      if (maskable) c.Over(x, y, outer);
      const float d = std::hypot(x + 0.5f - o - 32 * k, y + 0.5f - o - 32 * k);
      Rgba p = Mix(inner, outer, Smooth(0, 31 * k, d));
      p.a = std::clamp(31.5f * k - d, 0.0f, 1.0f);
      c.Over(x, y, p);
      Rgba rim = kGold;
      rim.a = std::clamp(1.2f * std::max(k, 0.5f) - std::abs(d - 29.5f * k), 0.0f, 1.0f);
      c.Over(x, y, rim);
    }
  Crescent(c, o + 30 * k, o + 33 * k, 15 * k, {1, 1, 1, 1});
  Star(c, o + 44 * k, o + 20 * k, 1.6f * k, 1, kGoldLight);
  return c.Save(path);
}

}  // namespace imagegen
