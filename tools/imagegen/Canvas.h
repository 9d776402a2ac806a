#pragma once
// What imagegen draws with: a float canvas with straight alpha that writes itself as a PNG, and
// the few shapes and tones its pictures share (stars, the crescent moon, value noise, the golds).

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace imagegen {

struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;
};

// A float canvas with straight alpha, composited with "over".
struct Canvas {
  int w, h;
  std::vector<Rgba> px;
  Canvas(int width, int height)
      : w(width), h(height), px(static_cast<std::size_t>(width) * height) {}
  Rgba& at(int x, int y) { return px[static_cast<std::size_t>(y) * w + x]; }

  void Over(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w || y >= h || c.a <= 0) return;
    Rgba& d = at(x, y);
    const float a = c.a + d.a * (1 - c.a);
    if (a <= 0) return;
    d.r = (c.r * c.a + d.r * d.a * (1 - c.a)) / a;
    d.g = (c.g * c.a + d.g * d.a * (1 - c.a)) / a;
    d.b = (c.b * c.a + d.b * d.a * (1 - c.a)) / a;
    d.a = a;
  }

  // Writes it as a PNG, as small as PNG's row filters and zlib's best level make it.
  bool Save(const std::string& path) const;
};

inline float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

inline Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

constexpr Rgba kGoldLight{1.0f, 0.92f, 0.66f, 1};
constexpr Rgba kGold{0.95f, 0.80f, 0.45f, 1};
constexpr Rgba kGoldDeep{0.78f, 0.55f, 0.20f, 1};

// Value noise in 0..1, smooth, tiling every `period` cells.
float Noise(float x, float y, int period, std::uint32_t seed);

// A soft round star of `radius` pixels; the larger ones get faint rays.
void Star(Canvas& c, float cx, float cy, float radius, float brightness, Rgba tint);

// A filled crescent: the disc at (cx, cy) minus a disc shifted to the upper right.
void Crescent(Canvas& c, float cx, float cy, float r, Rgba colour);

}  // namespace imagegen
