#pragma once
// Glyphs drawn at the size the screen shows them. The text layout places every glyph from the
// font family's one atlas, laid out at a single size; shown much smaller than that size, a glyph
// sampled from it loses its thin strokes ("i" and "l" drop out of a small window), and mip levels
// for the whole atlas cost more than the rest of start-up. So the glyph quads a frame draws are
// pointed, just before drawing, at glyphs rasterised at their size in drawable pixels, packed
// into one coverage texture as they first appear (again when the window's scale changes).
// Placing a glyph only reserves its box; Rasterize() then draws every glyph placed since, several
// at a time (the first frame places a few hundred).
//
// GPU-free: the renderer uploads Pixels() where TakeDirtyRows() says they changed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/render/DrawList.h"

namespace engine {

struct AtlasGlyph;
class Font;
struct FontFamily;

class SizedGlyphs {
 public:
  static constexpr int kSize = 1024;  // the texture's width and height, pixels

  explicit SizedGlyphs(const FontFamily& family);

  // Points the uvs of the glyph quads (six vertices each, as the draw list writes them) at glyphs
  // drawn at their size, `pixelsPerUnit` drawable pixels to a layout unit. Returns false, leaving
  // every quad as it was, when one could not be placed: the texture is full, or a glyph is shown
  // larger than kMaxPixelSize (the family's atlas then draws them, as it would have).
  bool Place(DrawVertex* vertices, std::size_t count, float pixelsPerUnit);
  // Draws the glyphs placed since the last call into Pixels(), on up to `threads` threads (the
  // caller's one of them).
  void Rasterize(int threads = 1);
  // Forgets every glyph: an empty texture to fill again.
  void Clear();

  // Coverage, one byte a pixel, kSize a row.
  std::span<const std::uint8_t> Pixels() const {
    return {pixels_.get(), static_cast<std::size_t>(kSize) * kSize};
  }
  // The rows changed since the last call, [begin, end); false when none did.
  bool TakeDirtyRows(int& begin, int& end);

  static constexpr float kMaxPixelSize = 256;

 private:
  struct Entry {
    float u0, v0, u1, v1;  // the glyph's box in the texture
    float width, height;   // the box in pixels at its size
  };
  const Entry* Find(int face, const AtlasGlyph& glyph, float pixelSize);
  // A glyph placed but not yet drawn: its box in the texture and the pen's place in that box.
  struct Pending {
    const Font* font;
    char32_t codepoint;
    float pixelSize;
    int x, y, width, height, penX, penY;
  };
  void Draw(const Pending& glyph);

  const FontFamily& family_;
  // The family atlas's glyphs by their place in it, which is what a quad's uvs tell.
  std::unordered_map<std::uint32_t, std::pair<int, const AtlasGlyph*>> byPlace_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  // Zeroed by the system as pages are first touched (calloc): only rows glyphs took are resident.
  std::unique_ptr<std::uint8_t, void (*)(void*)> pixels_;
  std::vector<Pending> pending_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int dirtyBegin_ = kSize, dirtyEnd_ = 0;
};

}  // namespace engine
