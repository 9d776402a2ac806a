// Draws the app's images into the build's assets folder: the background, the title logo, the
// particle sprites and the window icon. Everything is computed here (the logo's letters come from
// DejaVu Sans Bold), so the pictures are ours and the same on every build.
//
//   imagegen OUTPUT_DIR DEJAVU_SANS_BOLD_TTF [ICON_DIR SIZE...]

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>
#include <zlib.h>

namespace {

// stb's own deflate is quick and loose; zlib's best level takes some 40% off the images, which the
// web page downloads (and the install carries). `level` is stb's compression level, 1 to 9; stb
// frees the result with free().
unsigned char* Deflate(unsigned char* data, int length, int* outLength, int level) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  if (!out || compress2(out, &size, data, static_cast<uLong>(length), level) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}

}  // namespace

#define STBIW_ZLIB_COMPRESS Deflate
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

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

  bool Save(const std::string& path) const {
    std::vector<std::uint8_t> bytes(px.size() * 4);
    auto q = [](float v) {
      return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
    };
    for (std::size_t i = 0; i < px.size(); ++i) {
      bytes[i * 4 + 0] = q(px[i].r);
      bytes[i * 4 + 1] = q(px[i].g);
      bytes[i * 4 + 2] = q(px[i].b);
      bytes[i * 4 + 3] = q(px[i].a);
    }
    // The smallest of PNG's row filters for the whole image and stb's choice row by row, picked
    // at zlib's quick level (which ranks them as its best does), then written at the best.
    const auto encode = [&](int filter, int level) {
      stbi_write_force_png_filter = filter;
      stbi_write_png_compression_level = level;
      std::string png;
      const auto append = [](void* to, void* data, int size) {
        static_cast<std::string*>(to)->append(static_cast<const char*>(data),
                                              static_cast<std::size_t>(size));
      };
      return stbi_write_png_to_func(append, &png, w, h, 4, bytes.data(), w * 4) ? png : "";
    };
    int bestFilter = -1;
    std::size_t bestSize = 0;
    for (int filter = -1; filter <= 4; ++filter) {
      const std::size_t size = encode(filter, 6).size();
      if (size > 0 && (bestSize == 0 || size < bestSize)) {
        bestFilter = filter;
        bestSize = size;
      }
    }
    const std::string best = encode(bestFilter, Z_BEST_COMPRESSION);
    std::ofstream out(path, std::ios::binary);
    out.write(best.data(), static_cast<std::streamsize>(best.size()));
    if (!best.empty() && out) return true;
    std::fprintf(stderr, "imagegen: cannot write %s\n", path.c_str());
    return false;
  }
};

float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
          a.a + (b.a - a.a) * t};
}

constexpr Rgba kGoldLight{1.0f, 0.92f, 0.66f, 1};
constexpr Rgba kGold{0.95f, 0.80f, 0.45f, 1};
constexpr Rgba kGoldDeep{0.78f, 0.55f, 0.20f, 1};

// A small deterministic generator: the same stars on every build.
struct Lcg {
  std::uint32_t s;
  float Next() {
    s = s * 1664525u + 1013904223u;
    return static_cast<float>(s >> 8) / 16777216.0f;
  }
};

// Value noise in 0..1, smooth, tiling every `period` cells.
float Noise(float x, float y, int period, std::uint32_t seed) {
  auto hash = [&](int i, int j) {
    std::uint32_t h = static_cast<std::uint32_t>(((i % period) + period) % period) * 374761393u +
                      static_cast<std::uint32_t>(((j % period) + period) % period) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777215.0f;
  };
  const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
  const float fx = x - i, fy = y - j;
  const float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
  const float a = hash(i, j), b = hash(i + 1, j), c = hash(i, j + 1), d = hash(i + 1, j + 1);
  return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}

void Star(Canvas& c, float cx, float cy, float radius, float brightness, Rgba tint) {
  const int r = static_cast<int>(std::ceil(radius * 4));
  for (int y = -r; y <= r; ++y)
    for (int x = -r; x <= r; ++x) {
      const float d = std::hypot(static_cast<float>(x), static_cast<float>(y));
      const float core = std::exp(-(d * d) / (2 * radius * radius));
      // Faint cross-shaped rays on the brightest stars.
      const float rays =
          radius > 1.2f ? 0.35f * std::exp(-std::abs(static_cast<float>(x)) / 0.8f) *
                                  std::exp(-std::abs(static_cast<float>(y)) / (radius * 2.5f)) +
                              0.35f * std::exp(-std::abs(static_cast<float>(y)) / 0.8f) *
                                  std::exp(-std::abs(static_cast<float>(x)) / (radius * 2.5f))
                        : 0;
      Rgba t = tint;
      t.a = std::min(1.0f, (core + rays) * brightness);
      c.Over(static_cast<int>(cx) + x, static_cast<int>(cy) + y, t);
    }
}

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

// A filled crescent: the disc at (cx, cy) minus a disc shifted to the upper right.
void Crescent(Canvas& c, float cx, float cy, float r, Rgba colour) {
  const float ox = r * 0.42f, oy = -r * 0.22f, r2 = r * 0.86f;
  for (int y = static_cast<int>(cy - r - 2); y <= cy + r + 2; ++y)
    for (int x = static_cast<int>(cx - r - 2); x <= cx + r + 2; ++x) {
      const float d1 = std::hypot(x - cx, y - cy) - r;
      const float d2 = r2 - std::hypot(x - cx - ox, y - cy - oy);
      const float cover = std::clamp(0.5f - std::max(d1, d2), 0.0f, 1.0f);
      if (cover <= 0) continue;
      const float shade = std::clamp((y - (cy - r)) / (2 * r), 0.0f, 1.0f);
      Rgba p = Mix(kGoldLight, kGoldDeep, shade * 0.8f);
      p.a = cover * colour.a;
      c.Over(x, y, p);
    }
}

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

// Particle sprites are white so the material and the particle colour tint them.
bool Spark(const std::string& path) {
  Canvas c(64, 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      const float dx = (x + 0.5f - 32) / 32, dy = (y + 0.5f - 32) / 32;
      const float d = std::hypot(dx, dy);
      const float core = std::exp(-d * d / 0.02f);
      const float halo = 0.45f * std::exp(-d * d / 0.12f);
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
      const float inside = Smooth(0.08f, -0.08f, f);
      const float glow = 0.35f * std::exp(-std::max(0.0f, f) * 6);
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
      const float n = 0.5f * Noise(fx * 4, fy * 4, 4, 3) + 0.3f * Noise(fx * 8, fy * 8, 8, 4) +
                      0.2f * Noise(fx * 16, fy * 16, 16, 5);
      const float falloff = Smooth(1.0f, 0.2f, d + (n - 0.5f) * 0.5f);
      c.at(x, y) = {1, 1, 1, std::clamp(falloff * (0.55f + 0.6f * n), 0.0f, 1.0f)};
    }
  return c.Save(path);
}

}  // namespace

// The window's icon: the title's crescent and a star on a violet disc with a gold rim. Drawn at
// each size rather than scaled, so that small icons stay sharp. The maskable one (for a phone's
// home screen, which cuts its own shape) fills the square with the disc's outer tone and keeps the
// disc inside the central circle of 80% that every mask leaves whole.
bool Icon(const std::string& path, int size, bool maskable = false) {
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

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr,
                 "usage: imagegen OUTPUT_DIR DEJAVU_SANS_BOLD_TTF [ICON_DIR SIZE...]\n"
                 "(ICON_DIR also gets maskable-512.png)\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = Background(dir + "/background.png") && Logo(dir + "/logo.png", argv[2]) &&
            Spark(dir + "/spark.png") && Heart(dir + "/heart.png") && Smoke(dir + "/smoke.png") &&
            Icon(dir + "/icon.png", 64);
  // The desktop's icon theme, one SIZE.png a size.
  for (int i = 4; ok && i < argc; ++i) {
    const int size = std::atoi(argv[i]);
    ok = size > 0 && Icon(std::string(argv[3]) + "/" + argv[i] + ".png", size);
  }
  // The web page's maskable icon, beside them.
  if (ok && argc > 3) ok = Icon(std::string(argv[3]) + "/maskable-512.png", 512, true);
  return ok ? 0 : 1;
}
