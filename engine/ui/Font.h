#pragma once
// Fonts for the text labels:
//   Font        one TrueType face loaded from a file; vertical metrics and advances at any size
//   GlyphAtlas  every glyph the app writes (ASCII, Latin-1, Latin Extended-A with all Turkish
//               letters, dashes, quotes, ellipsis) with its metrics and its place in one 8-bit
//               coverage bitmap; the places are worked out from the glyphs' boxes at load, the
//               bitmap is drawn only when first asked for (the renderer samples it only for glyphs
//               shown larger than it rasterises them at their own size)
//   FontFamily  regular + bold faces sharing one atlas, which is what a label lays out with
// Sizes are pixels per em, as in CSS: at 40 px DejaVu Sans's single-spaced lines are 46.6 units
// apart (ascent 0.93 em, descent 0.24 em, no line gap).
// Rasterising is stb_truetype's; nothing here touches the GPU.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Vertical metrics at one size. Descent is negative (below the baseline).
struct FontMetrics {
  float ascent = 0;
  float descent = 0;
  float lineGap = 0;
  // Baseline-to-baseline distance of single-spaced lines.
  float LineHeight() const { return ascent - descent + lineGap; }
};

class Font {
 public:
  // Reads and checks a .ttf file. On failure returns nothing and sets `error` to a message that
  // names the path and what is wrong with it.
  static std::optional<Font> Load(const std::string& path, std::string& error);

  Font(Font&&) noexcept;
  Font& operator=(Font&&) noexcept;
  ~Font();

  const std::string& Path() const;
  FontMetrics Metrics(float pixelSize) const;
  // Horizontal advance of a codepoint; a codepoint the face lacks gets the missing-glyph box's.
  float Advance(char32_t codepoint, float pixelSize) const;
  bool HasGlyph(char32_t codepoint) const;
  // Draws a codepoint's coverage at `pixelSize` into `out` (`width` x `height` bytes, row-major),
  // the pen on the baseline at (penX, penY) pixels from the top left, y down; what falls outside
  // is cut off. `stride` is the bytes from one row of `out` to the next (0: `width`). Drawing as
  // the atlas does, at the size a glyph is shown.
  void Rasterize(char32_t codepoint, float pixelSize, int penX, int penY, std::uint8_t* out,
                 int width, int height, int stride = 0) const;

 private:
  struct Impl;
  explicit Font(std::shared_ptr<const Impl> impl);
  // Shared with the atlases made from it, which draw their bitmap later.
  std::shared_ptr<const Impl> impl_;

  friend class GlyphAtlas;
};

// One glyph in the atlas. Offsets are from the pen on the baseline, y up, in pixels at the
// atlas's bake size; scale them by (font size / bake size) to lay out at another size.
struct AtlasGlyph {
  char32_t codepoint = 0;
  int x = 0, y = 0, width = 0, height = 0;  // rect in the bitmap, pixels; (0, 0) is the first row
  float left = 0, bottom = 0, right = 0, top = 0;
  float advance = 0;
};

struct AtlasSettings {
  int pixelSize = 64;
  int width = 1024;
  int height = 2048;  // two faces of ~400 glyphs at 64 px
  int padding = 2;    // keeps bilinear filtering of scaled glyphs from bleeding into neighbours
};

class GlyphAtlas {
 public:
  // The codepoints every face is baked with (those a face lacks are left out for that face).
  static std::span<const char32_t> Codepoints();

  // Places every face's glyphs in one bitmap: face i of the atlas is faces[i]. Fails, naming the
  // atlas size, when the glyphs do not fit. Nothing is drawn yet.
  static std::optional<GlyphAtlas> Bake(std::span<const Font* const> faces,
                                        const AtlasSettings& settings, std::string& error);

  GlyphAtlas(GlyphAtlas&&) noexcept;
  GlyphAtlas& operator=(GlyphAtlas&&) noexcept;
  ~GlyphAtlas();

  int Width() const { return width_; }
  int Height() const { return height_; }
  float PixelSize() const { return pixelSize_; }
  // Row-major, Width() a row; drawn at the first call (from any thread, once).
  const std::vector<std::uint8_t>& Pixels() const;

  // The glyph of a codepoint in a face, or null when it was not baked.
  const AtlasGlyph* Find(int face, char32_t codepoint) const;
  // As Find, but a codepoint that was not baked gets the replacement glyph (U+FFFD, else '?').
  const AtlasGlyph& GlyphOrReplacement(int face, char32_t codepoint) const;
  // Every glyph of a face, by codepoint.
  std::span<const AtlasGlyph> Glyphs(int face) const { return faces_[face]; }
  int Faces() const { return static_cast<int>(faces_.size()); }

 private:
  GlyphAtlas();
  int width_ = 0;
  int height_ = 0;
  float pixelSize_ = 0;
  std::vector<std::shared_ptr<const Font::Impl>> fonts_;  // per face
  struct Bitmap;
  std::unique_ptr<Bitmap> bitmap_;
  // Latin text is looked up by index; the few glyphs above by binary search.
  static constexpr char32_t kDirectCodepoints = 0x180;
  std::vector<std::vector<AtlasGlyph>> faces_;  // per face, sorted by codepoint
  std::vector<std::array<std::int16_t, kDirectCodepoints>> direct_;  // per face, -1: not baked
  std::vector<std::size_t> replacement_;  // per face, an index into its glyphs
};

// What a text label draws with. Rich text's <b> switches to the bold face; italic is a skew of
// the regular or bold glyph quads.
struct FontFamily {
  enum Face { Regular = 0, Bold = 1 };  // face indices in `atlas`

  Font regular;
  Font bold;
  GlyphAtlas atlas;

  static std::optional<FontFamily> Load(const std::string& regularPath, const std::string& boldPath,
                                        std::string& error, const AtlasSettings& settings = {});
};

}  // namespace engine
