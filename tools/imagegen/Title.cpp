// The Title panel's pictures: the night sky behind every panel and the title logo.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

#include "Canvas.h"
#include "Pictures.h"

namespace imagegen {
namespace {

// A small deterministic generator: the same stars on every build.
struct Lcg {
  std::uint32_t s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
};

// Separable box blur of the alpha channel, three passes (close to a Gaussian).
std::vector<float> Blur(const std::vector<float>& in, int w, int h, int radius) {
  std::vector<float> a = in, b(in.size());
  for (int pass = 0; pass < 3; ++pass) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += a[y * w + std::clamp(x + k, 0, w - 1)];
        b[y * w + x] = sum / (2 * radius + 1);
      }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        float sum = 0;
        for (int k = -radius; k <= radius; ++k) sum += b[std::clamp(y + k, 0, h - 1) * w + x];
        a[y * w + x] = sum / (2 * radius + 1);
      }
  }
  return a;
}

}  // namespace

// The night sky behind every panel: violet at the top to ink at the bottom, a warm glow where the
// answer appears, a faint nebula and a field of small stars. The app tints it darker.
bool Background(const std::string& path) {
  Canvas c(540, 960);
  const Rgba top{0.36f, 0.25f, 0.60f, 1}, bottom{0.11f, 0.08f, 0.24f, 1};
  const Rgba glow{0.85f, 0.62f, 0.42f, 1}, nebula{0.55f, 0.35f, 0.75f, 1};
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) {
      const float fy = static_cast<float>(y) / c.h, fx = static_cast<float>(x) / c.w;
      Rgba p = Mix(top, bottom, Smooth(0.0f, 1.0f, fy));
      const float dx = (fx - 0.5f) * 1.1f, dy = fy - 0.48f;
      const float g = std::exp(-(dx * dx + dy * dy) / 0.045f);
      p = Mix(p, glow, 0.28f * g);
      const float n = Noise(fx * 5, fy * 9, 64, 7) * 0.6f + Noise(fx * 11, fy * 19, 64, 8) * 0.4f;
      p = Mix(p, nebula, 0.22f * Smooth(0.45f, 0.85f, n) * (1 - fy * 0.6f));
      // Vignette.
      const float vx = fx - 0.5f, vy = fy - 0.5f;
      const float vignette = 1 - 0.45f * Smooth(0.15f, 0.75f, vx * vx * 1.6f + vy * vy);
      c.at(x, y) = {p.r * vignette, p.g * vignette, p.b * vignette, 1};
    }
  Lcg rng{20260101};
  for (int i = 0; i < 260; ++i) {
    const float x = rng.Next() * c.w, y = rng.Next() * c.h;
    const float size = 0.5f + std::pow(rng.Next(), 4.0f) * 1.6f;
    const float bright = 0.25f + rng.Next() * 0.6f;
    const Rgba tint = rng.Next() < 0.3f ? Rgba{1, 0.9f, 0.7f, 1} : Rgba{0.9f, 0.9f, 1, 1};
    Star(c, x, y, size, bright, tint);
  }
  return c.Save(path);
}

// The title: "Velmora" in gold letters with a soft glow, a crescent moon and stars above, and a
// thin ornament line with a diamond below. Drawn at twice the size the layout shows it.
bool Logo(const std::string& path, const std::string& fontPath) {
  std::ifstream in(fontPath, std::ios::binary);
  std::vector<unsigned char> font((std::istreambuf_iterator<char>(in)), {});
  stbtt_fontinfo info;
  if (font.empty() ||
      !stbtt_InitFont(&info, font.data(), stbtt_GetFontOffsetForIndex(font.data(), 0))) {
    std::fprintf(stderr, "imagegen: cannot read the font %s\n", fontPath.c_str());
    return false;
  }
  const int w = 880, h = 480;
  Canvas c(w, h);
  // Letters into a coverage mask, centred, with a little extra tracking.
  const char* title = "Velmora";
  const float pixels = 150;
  const float scale = stbtt_ScaleForPixelHeight(&info, pixels);
  const float tracking = 6;
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  float width = 0;
  for (const char* p = title; *p; ++p) {
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, *p, &advance, &bearing);
    width += advance * scale +
             (p[1] ? tracking + stbtt_GetCodepointKernAdvance(&info, p[0], p[1]) * scale : 0);
  }
  std::vector<float> mask(static_cast<std::size_t>(w) * h, 0);
  const float baseline = 300;
  float pen = (w - width) / 2;
  for (const char* p = title; *p; ++p) {
    int gw = 0, gh = 0, xoff = 0, yoff = 0;
    unsigned char* bitmap = stbtt_GetCodepointBitmapSubpixel(
        &info, scale, scale, pen - std::floor(pen), 0, *p, &gw, &gh, &xoff, &yoff);
    for (int y = 0; y < gh; ++y)
      for (int x = 0; x < gw; ++x) {
        const int px = static_cast<int>(std::floor(pen)) + xoff + x,
                  py = static_cast<int>(baseline) + yoff + y;
        if (px >= 0 && py >= 0 && px < w && py < h)
          mask[py * w + px] = std::max(mask[py * w + px], bitmap[y * gw + x] / 255.0f);
      }
    stbtt_FreeBitmap(bitmap, nullptr);
    int advance = 0, bearing = 0;
    stbtt_GetCodepointHMetrics(&info, *p, &advance, &bearing);
    pen += advance * scale +
           (p[1] ? tracking + stbtt_GetCodepointKernAdvance(&info, p[0], p[1]) * scale : 0);
  }
  // Glow under the letters.
  const std::vector<float> glow = Blur(mask, w, h, 9);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      c.Over(x, y, {0.98f, 0.78f, 0.40f, std::min(1.0f, glow[y * w + x] * 0.9f)});
  // The moon and a few stars above the name.
  const float top = baseline + descent * scale - (ascent - descent) * scale;
  const float moonY = std::max(50.0f, top - 10);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float d = std::hypot(x - w / 2.0f, y - moonY);
      c.Over(x, y, {1, 0.85f, 0.55f, 0.35f * std::exp(-d * d / (2 * 40.0f * 40.0f))});
    }
  Crescent(c, w / 2.0f, moonY, 38, {1, 1, 1, 1});
  const float stars[][3] = {{-150, 10, 2.4f}, {-95, -25, 1.5f}, {120, -10, 2.0f}, {175, 20, 1.3f},
                            {70, -40, 1.2f},  {-200, 40, 1.1f}, {230, 45, 1.6f}};
  for (const auto& s : stars) Star(c, w / 2.0f + s[0], moonY + s[1], s[2], 1.0f, kGoldLight);
  // The letters: a gold gradient from top to baseline, a touch darker at the foot.
  const float letterTop = baseline - ascent * scale * 0.75f;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const float m = mask[y * w + x];
      if (m <= 0) continue;
      const float t = Smooth(letterTop, baseline + 10, static_cast<float>(y));
      Rgba p = t < 0.5f ? Mix(kGoldLight, kGold, t * 2) : Mix(kGold, kGoldDeep, (t - 0.5f) * 2);
      p.a = m;
      c.Over(x, y, p);
    }
  // Ornament: a line fading at both ends with a small diamond in the middle.
  const float lineY = baseline + 55;
  for (int x = 120; x < w - 120; ++x) {
    const float fade = Smooth(0, 160, static_cast<float>(x - 120)) *
                       Smooth(0, 160, static_cast<float>(w - 120 - x));
    for (int dy = -2; dy <= 2; ++dy) {
      Rgba p = kGold;
      p.a = fade * std::clamp(1.6f - std::abs(static_cast<float>(dy)), 0.0f, 1.0f);
      c.Over(x, static_cast<int>(lineY) + dy, p);
    }
  }
  for (int y = -16; y <= 16; ++y)
    for (int x = -16; x <= 16; ++x) {
      const float d = (std::abs(static_cast<float>(x)) + std::abs(static_cast<float>(y))) - 12;
      Rgba p = kGoldLight;
      p.a = std::clamp(0.5f - d, 0.0f, 1.0f);
      c.Over(w / 2 + x, static_cast<int>(lineY) + y, p);
    }
  return c.Save(path);
}

}  // namespace imagegen
