/*
 * Turns a finished float canvas into a PNG on disk and paints the shapes and noise that the
 * pictures share. Save rounds the pixels to bytes, has stb encode them once per filter choice
 * through Deflate, then encodes the smallest again at the best level and writes that. Star and
 * Crescent blend through Canvas::Over, which drops pixels outside the canvas, so a shape may hang
 * over the edge. Save sets stb's global filter and level, so two saves must not run at once.
 */
#include "Canvas.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

namespace {

// stb's own deflate is quick and loose; zlib's best level takes some 40% off the images, which the
// web page downloads (and the install carries). `level` is stb's compression level, 1 to 9; stb
// frees the result with free().
unsigned char* Deflate(unsigned char* data, int length, int* outLength, int level) {
  uLongf size = compressBound(static_cast<uLong>(length));
  auto* out = static_cast<unsigned char*>(std::malloc(size));
  // compress2 reads size as the room in the buffer and leaves the compressed length in it. Freeing
  // null is harmless, so one branch serves both failures, and the null result makes stb's encode
  // fail.
  if (!out || compress2(out, &size, data, static_cast<uLong>(length), level) != Z_OK) {
    std::free(out);
    return nullptr;
  }
  *outLength = static_cast<int>(size);
  return out;
}

}  // namespace

// Must stand before the include, as stb falls back on its own compressor when this is undefined.
#define STBIW_ZLIB_COMPRESS Deflate
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace imagegen {

bool Canvas::Save(const std::string& path) const {
  std::vector<std::uint8_t> bytes(px.size() * 4);
  // Clamping comes first, since blended values outside 0..1 would wrap in a byte; 0.5 gives 127.5,
  // stored as 128.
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
    // -1 leaves the choice to stb row by row; 0 to 4 force one filter on every row.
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
    // An empty result is a failed encode and is passed over; a bestSize of 0 means nothing has
    // succeeded yet. Ties keep the earlier filter.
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

float Noise(float x, float y, int period, std::uint32_t seed) {
  // The double modulo also wraps negative cells: with period 4, -1 becomes 3 and 4 becomes 0, so
  // opposite edges share corners and the noise tiles. The period must be above 0.
  auto hash = [&](int i, int j) {
    std::uint32_t h = static_cast<std::uint32_t>(((i % period) + period) % period) * 374761393u +
                      static_cast<std::uint32_t>(((j % period) + period) % period) * 668265263u +
                      seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffff) / 16777215.0f;
  };
  // floor, as a plain cast would round -0.3 to cell 0 and make the fraction negative; here it is
  // cell -1, fraction 0.7.
  const int i = static_cast<int>(std::floor(x)), j = static_cast<int>(std::floor(y));
  const float fx = x - i, fy = y - j;
  const float u = fx * fx * (3 - 2 * fx), v = fy * fy * (3 - 2 * fy);
  const float a = hash(i, j), b = hash(i + 1, j), c = hash(i, j + 1), d = hash(i + 1, j + 1);
  return a + (b - a) * u + (c - a) * v + (a - b - c + d) * u * v;
}

void Star(Canvas& c, float cx, float cy, float radius, float brightness, Rgba tint) {
  // At four radii the core has faded to exp(-8), about 0.0003, so the square's edge does not show.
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
      // Replaces the tint's own alpha, so only its colour counts.
      t.a = std::min(1.0f, (core + rays) * brightness);
      c.Over(static_cast<int>(cx) + x, static_cast<int>(cy) + y, t);
    }
}

void Crescent(Canvas& c, float cx, float cy, float r, Rgba colour) {
  const float ox = r * 0.42f, oy = -r * 0.22f, r2 = r * 0.86f;
  for (int y = static_cast<int>(cy - r - 2); y <= cy + r + 2; ++y)
    for (int x = static_cast<int>(cx - r - 2); x <= cx + r + 2; ++x) {
      // Both distances are negative where paint belongs: d1 inside the disc, d2 outside the cut.
      // Their maximum is therefore the crescent's edge distance, and 0.5 minus it gives half cover
      // on the edge itself, softened over one pixel.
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

}  // namespace imagegen
