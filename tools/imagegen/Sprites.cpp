/*
 * Computes the particle sprites pixel by pixel from formulas, with the shape held in alpha alone.
 * Each pixel is set once through at, with no blending, and each function returns what Save
 * reports.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "Canvas.h"
#include "Pictures.h"

namespace imagegen {

// Particle sprites are white so the material and the particle colour tint them.
bool Spark(const std::string& path) {
  Canvas c(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // Half a pixel is added to sample at centres, so the range is symmetric: -0.984 to 0.984.
      const float dx = (x + 0.5f - 32) / 32, dy = (y + 0.5f - 32) / 32;
      const float d = std::hypot(dx, dy);
      const float core = std::exp(-d * d / 0.02f);
      const float halo = 0.45f * std::exp(-d * d / 0.12f);
      // The factor 1 - d brings the rays to nothing at the unit circle, so the sprite's border
      // does not cut them.
      const float rays = 0.6f *
                         (std::exp(-std::abs(dx) / 0.04f) + std::exp(-std::abs(dy) / 0.04f)) *
                         std::max(0.0f, 1 - d);
      c.at(x, y) = {1, 1, 1, std::min(1.0f, core + halo + rays)};
    }
  return c.Save(path);
}

bool Heart(const std::string& path) {
  Canvas c(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      // The classic implicit heart (x^2 + y^2 - 1)^3 - x^2 y^3 <= 0, y up.
      const float hx = (x + 0.5f - 32) / 22, hy = -(y + 0.5f - 34) / 22;
      const float q = hx * hx + hy * hy - 1;
      const float f = q * q * q - hx * hx * hy * hy * hy;
      // The edges are given in falling order, so Smooth yields 1 inside, where f is negative, and
      // 0.5 on the outline.
      const float inside = Smooth(0.08f, -0.08f, f);
      const float glow = 0.35f * std::exp(-std::max(0.0f, f) * 6);
      // The glow fills only what the body leaves open: on the outline 0.5 + 0.35 * 0.5 = 0.675.
      c.at(x, y) = {1, 1, 1, std::min(1.0f, inside + glow * (1 - inside))};
    }
  return c.Save(path);
}

bool Smoke(const std::string& path) {
  Canvas c(128, 128);
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x) {
      const float fx = x / 128.0f, fy = y / 128.0f;
      const float d = std::hypot(fx - 0.5f, fy - 0.5f) * 2;
      // The weights add up to 1, which keeps n in 0..1.
      const float n = 0.5f * Noise(fx * 4, fy * 4, 4, 3) + 0.3f * Noise(fx * 8, fy * 8, 8, 4) +
                      0.2f * Noise(fx * 16, fy * 16, 16, 5);
      // Noise shifts the distance by up to 0.25 either way, which makes the puff's edge ragged.
      const float falloff = Smooth(1.0f, 0.2f, d + (n - 0.5f) * 0.5f);
      c.at(x, y) = {1, 1, 1, std::clamp(falloff * (0.55f + 0.6f * n), 0.0f, 1.0f)};
    }
  return c.Save(path);
}

}  // namespace imagegen
