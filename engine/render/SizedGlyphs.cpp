#include "engine/render/SizedGlyphs.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/ui/Font.h"

namespace engine {
namespace {

// Kept empty: quads of glyphs with no ink point here.
constexpr int kBlank = 2;
// Around each glyph, so that bilinear filtering never reaches a neighbour.
constexpr int kMargin = 1;

}  // namespace

SizedGlyphs::SizedGlyphs(const FontFamily& family)
    : family_(family),
      pixels_(static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(kSize) * kSize, 1)),
              &std::free) {
  if (!pixels_) throw std::bad_alloc();
  for (int face = 0; face < family.atlas.Faces(); ++face)
    for (const AtlasGlyph& g : family.atlas.Glyphs(face))
      byPlace_[static_cast<std::uint32_t>(g.y) * family.atlas.Width() + g.x] = {face, &g};
  Clear();
}

void SizedGlyphs::Clear() {
  // Only the rows glyphs filled are emptied, and uploaded again: the texture's other rows are
  // never sampled, so the renderer need not fill them at all.
  const int used = std::clamp(shelfY_ + shelfHeight_, kBlank, kSize);
  entries_.clear();
  std::fill_n(pixels_.get(), static_cast<std::size_t>(used) * kSize, 0);
  shelfX_ = kBlank;
  shelfY_ = 0;
  shelfHeight_ = kBlank;
  dirtyBegin_ = 0;
  dirtyEnd_ = used;
}

bool SizedGlyphs::TakeDirtyRows(int& begin, int& end) {
  if (dirtyBegin_ >= dirtyEnd_) return false;
  begin = dirtyBegin_;
  end = dirtyEnd_;
  dirtyBegin_ = kSize;
  dirtyEnd_ = 0;
  return true;
}

// The glyph rasterised at `pixelSize` over exactly the box the family atlas gives it (scaled to
// that size), so that the quad the layout made shows it where it always did.
const SizedGlyphs::Entry* SizedGlyphs::Find(int face, const AtlasGlyph& g, float pixelSize) {
  const std::uint64_t key = static_cast<std::uint64_t>(face) << 56 |
                            static_cast<std::uint64_t>(g.codepoint) << 24 |
                            static_cast<std::uint64_t>(pixelSize * 4);
  if (auto it = entries_.find(key); it != entries_.end()) return &it->second;
  const float k = pixelSize / family_.atlas.PixelSize();
  // The box in pixels at this size, y down from the pen, and the whole pixels around it.
  const float left = g.left * k, right = g.right * k, top = -g.top * k, bottom = -g.bottom * k;
  const int x0 = static_cast<int>(std::floor(left)) - kMargin;
  const int y0 = static_cast<int>(std::floor(top)) - kMargin;
  const int w = static_cast<int>(std::ceil(right)) + kMargin - x0;
  const int h = static_cast<int>(std::ceil(bottom)) + kMargin - y0;
  if (w > kSize || h > kSize) return nullptr;
  if (shelfX_ + w > kSize) {
    shelfX_ = 0;
    shelfY_ += shelfHeight_;
    shelfHeight_ = 0;
  }
  if (shelfY_ + h > kSize) return nullptr;
  const int px = shelfX_, py = shelfY_;
  shelfX_ += w;
  shelfHeight_ = std::max(shelfHeight_, h);

  const Font& font = face == FontFamily::Bold ? family_.bold : family_.regular;
  font.Rasterize(g.codepoint, pixelSize, -x0, -y0,
                 pixels_.get() + static_cast<std::size_t>(py) * kSize + px, w, h, kSize);
  dirtyBegin_ = std::min(dirtyBegin_, py);
  dirtyEnd_ = std::max(dirtyEnd_, py + h);
  if (py + h > height_) {
    while (py + h > height_) height_ *= 2;
    dirtyBegin_ = 0;
  }

  const float inv = 1.0f / kSize;
  const Entry entry{(px + left - x0) * inv,   (py + top - y0) * inv, (px + right - x0) * inv,
                    (py + bottom - y0) * inv, right - left,          bottom - top};
  return &entries_.emplace(key, entry).first->second;
}

bool SizedGlyphs::Place(DrawVertex* vertices, std::size_t count, float pixelsPerUnit) {
  const float atlasWidth = static_cast<float>(family_.atlas.Width());
  const float atlasHeight = static_cast<float>(family_.atlas.Height());
  const float blank = 1.0f / kSize;
  std::vector<Entry> placed;
  placed.reserve(count / 6);
  for (std::size_t q = 0; q + 6 <= count; q += 6) {
    const DrawVertex* v = vertices + q;
    const auto x = static_cast<std::uint32_t>(std::lround(v[0].uv.x * atlasWidth));
    const auto y = static_cast<std::uint32_t>(std::lround(v[0].uv.y * atlasHeight));
    const auto found = byPlace_.find(y * family_.atlas.Width() + x);
    if (found == byPlace_.end()) return false;
    const auto [face, glyph] = found->second;
    if (glyph->width <= 0 || glyph->height <= 0) {
      placed.push_back({blank, blank, blank, blank, 0, 0});
      continue;
    }
    // The top edge is level in the glyph's own frame (italics slant the sides only), so its
    // length on screen gives the size the glyph is shown at.
    const float edge =
        std::hypot(v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y);
    const float size = family_.atlas.PixelSize() * edge * pixelsPerUnit / glyph->width;
    const float quantised = std::round(size * 4) / 4;
    if (!(quantised >= 0.25f && quantised <= kMaxPixelSize)) return false;
    const Entry* entry = Find(face, *glyph, quantised);
    if (!entry) return false;
    placed.push_back(*entry);
  }
  // Each quad grows by the margin's pixel on every side, its texture with it: a glyph narrower
  // than a pixel on screen would otherwise cover no pixel's centre and not be drawn at all.
  const float grow = static_cast<float>(kMargin);
  for (std::size_t q = 0; q + 6 <= count; q += 6) {
    const Entry& e = placed[q / 6];
    DrawVertex* v = vertices + q;
    const Vec2 from = v[0].uv;  // the top left corner; v[1] is the top right, v[4] the bottom left
    const Vec2 across{v[1].position.x - v[0].position.x, v[1].position.y - v[0].position.y};
    const Vec2 up{v[0].position.x - v[4].position.x, v[0].position.y - v[4].position.y};
    const float fx = e.width > 0 ? grow / e.width : 0, fy = e.height > 0 ? grow / e.height : 0;
    const float du = grow / kSize;
    for (int i = 0; i < 6; ++i) {
      const float a = v[i].uv.x == from.x ? -1.0f : 1.0f;  // left or right
      const float b = v[i].uv.y == from.y ? 1.0f : -1.0f;  // top or bottom
      v[i].position.x += a * across.x * fx + b * up.x * fy;
      v[i].position.y += a * across.y * fx + b * up.y * fy;
      v[i].uv = {a < 0 ? e.u0 - du : e.u1 + du, b > 0 ? e.v0 - du : e.v1 + du};
    }
  }
  return true;
}

}  // namespace engine
