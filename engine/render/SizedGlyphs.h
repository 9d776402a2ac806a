#pragma once
// Glyphs drawn at the size the screen shows them. The text layout places every glyph from the
// font family's one atlas, baked at a single size; shown much smaller than that size, a glyph
// sampled from it loses its thin strokes ("i" and "l" drop out of a small window), and mip levels
// for the whole atlas cost more than the rest of start-up. So the glyph quads a frame draws are
// pointed, just before drawing, at glyphs rasterised at their size in drawable pixels, packed
// into one coverage texture as they first appear (again when the window's scale changes).
//
// GPU-free: the renderer keeps a texture of Height() rows and uploads Pixels() where
// TakeDirtyRows() says they changed.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <unordered_map>

#include "engine/render/DrawList.h"

namespace engine {

struct AtlasGlyph;
struct FontFamily;

class SizedGlyphs {
 public:
  static constexpr int kSize = 1024;  // the texture's width and largest height, pixels

  explicit SizedGlyphs(const FontFamily& family);

  // Points the uvs of the glyph quads (six vertices each, as the draw list writes them) at glyphs
  // drawn at their size, `pixelsPerUnit` drawable pixels to a layout unit. Returns false, leaving
  // every quad as it was, when one could not be placed: the texture is full, or a glyph is shown
  // larger than kMaxPixelSize (the family's atlas then draws them, as it would have).
  bool Place(DrawVertex* vertices, std::size_t count, float pixelsPerUnit);
  // Forgets every glyph: an empty texture to fill again.
  void Clear();

  // Coverage, one byte a pixel, kSize a row.
  std::span<const std::uint8_t> Pixels() const {
    return {pixels_.get(), static_cast<std::size_t>(kSize) * kSize};
  }
  // The rows changed since the last call, [begin, end); false when none did.
  bool TakeDirtyRows(int& begin, int& end);
  // The rows the texture needs: a power of two that holds every glyph placed, at least
  // kMinHeight. A glyph's v is given in kSize rows all the same (times kSize / Height() in a
  // texture of Height() rows, exact for powers of two); when it grows, every row is dirty again.
  // A first frame's text takes a few dozen rows, and a texture starts out filled: llvmpipe zeroes
  // the 2 MiB of a full one, in about 2 ms of the first frame.
  int Height() const { return height_; }
  static constexpr int kMinHeight = 128;

  static constexpr float kMaxPixelSize = 256;

 private:
  struct Entry {
    float u0, v0, u1, v1;  // the glyph's box in the texture
    float width, height;   // the box in pixels at its size
  };
  const Entry* Find(int face, const AtlasGlyph& glyph, float pixelSize);

  const FontFamily& family_;
  // The family atlas's glyphs by their place in it, which is what a quad's uvs tell.
  std::unordered_map<std::uint32_t, std::pair<int, const AtlasGlyph*>> byPlace_;
  std::unordered_map<std::uint64_t, Entry> entries_;
  // Zeroed by the system as pages are first touched (calloc): only rows glyphs took are resident.
  std::unique_ptr<std::uint8_t, void (*)(void*)> pixels_;
  int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
  int dirtyBegin_ = kSize, dirtyEnd_ = 0;
  int height_ = kMinHeight;
};

}  // namespace engine
