/*
 * Loads TrueType faces through stb_truetype and bakes their glyphs into one atlas that the faces
 * share. Font::Load checks the table directory before the library parses the tables, and keeps the
 * bytes in a shared Impl. GlyphAtlas::Bake only decides where the glyphs go and how they are
 * measured; Pixels draws them the first time it is called, from the Impls the atlas holds on to.
 * Lookups go by face index, in the order the faces were given to Bake, and then by codepoint.
 * FontFamily::Load ties this together for a regular and a bold face.
 */
#include "engine/ui/Font.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>

// The rasteriser's implementation lives in this file only, with internal linkage, so that no
// other library that ships stb_truetype can clash with it.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

#include "engine/core/InputFile.h"

namespace engine {

// info points into data, so the bytes must not change or move once Load has set it up. Holding the
// Impl by shared pointer keeps them in place when a Font is moved.
struct Font::Impl {
  std::string path;
  std::string data;  // the file's bytes, which `info` reads
  const unsigned char* Bytes() const { return reinterpret_cast<const unsigned char*>(data.data()); }
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units
};

namespace {

// A face is a few hundred KiB; anything far beyond is not one of ours.
constexpr std::uintmax_t kMaxFontBytes = 32u << 20;

// TrueType stores numbers with the high byte first: 00 01 00 00 reads as 65536. Each shifted byte
// is widened to unsigned first, so a high byte of 0x80 or more does not overflow a signed int.
std::uint32_t ReadU32(const unsigned char* p) {
  return std::uint32_t{p[0]} << 24 | std::uint32_t{p[1]} << 16 | std::uint32_t{p[2]} << 8 | p[3];
}

// stb_truetype trusts the file's table directory; a truncated or foreign file must be turned away
// before it reads past the end of the data.
bool TablesInsideFile(const unsigned char* data, std::size_t size, int offset) {
  // The directory is a 12-byte header followed by 16 bytes per table. With 10 tables at offset 0
  // the file must have at least 12 + 160 = 172 bytes before the records may be read.
  if (offset < 0 || static_cast<std::size_t>(offset) + 12 > size) return false;
  const unsigned char* table = data + offset;
  const std::size_t tables = std::size_t{table[4]} << 8 | table[5];
  if (static_cast<std::size_t>(offset) + 12 + 16 * tables > size) return false;
  for (std::size_t i = 0; i < tables; ++i) {
    const unsigned char* entry = table + 12 + 16 * i;
    // Bytes 8 to 15 of a record are the table's place, counted from the start of the file, and its
    // length. The sum is taken in 64 bits: 0xFFFFFFF0 + 0x20 would wrap to 0x10 in 32 and pass.
    if (std::uint64_t{ReadU32(entry + 8)} + ReadU32(entry + 12) > size) return false;
  }
  return true;
}

// 95 + 224 + 16 = 335 codepoints, in ascending order. Text outside this set is drawn with the
// replacement glyph, so a new language may need its letters added here, and a larger atlas with
// them.
std::vector<char32_t> MakeCodepoints() {
  std::vector<char32_t> codepoints;
  for (char32_t c = 0x20; c <= 0x7E; ++c) codepoints.push_back(c);   // ASCII
  for (char32_t c = 0xA0; c <= 0x17F; ++c) codepoints.push_back(c);  // Latin-1, Latin Extended-A
  for (char32_t c : {0x2013, 0x2014, 0x2018, 0x2019, 0x201A, 0x201C, 0x201D, 0x201E, 0x2022, 0x2026,
                     0x2039, 0x203A, 0x20AC, 0x20BA, 0x2122, 0xFFFD}) {
    codepoints.push_back(c);  // dashes, quotes, bullet, ellipsis, euro, lira, trade mark, U+FFFD
  }
  return codepoints;
}

}  // namespace

Font::Font(std::shared_ptr<const Impl> impl) : impl_(std::move(impl)) {}
Font::Font(Font&&) noexcept = default;
Font& Font::operator=(Font&&) noexcept = default;
Font::~Font() = default;

// On failure error holds a message that names the file, and no Font is returned. The order of the
// checks matters: the directory is checked before stbtt_InitFont follows it to the tables.
std::optional<Font> Font::Load(const std::string& path, std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->path = path;
  if (std::string why; !ReadInputFile(path, kMaxFontBytes, impl->data, why)) {
    error = "font " + path + ": " + why;
    return std::nullopt;
  }
  // Data shorter than the 12-byte header gets -1 and the same error as a foreign file. Index 0
  // takes the first face when the file is a collection.
  const int offset = impl->data.size() >= 12 ? stbtt_GetFontOffsetForIndex(impl->Bytes(), 0) : -1;
  if (offset < 0) {
    error = "font " + path + ": not a TrueType font file";
    return std::nullopt;
  }
  if (!TablesInsideFile(impl->Bytes(), impl->data.size(), offset)) {
    error = "font " + path + ": the file is truncated or damaged (a table lies outside it)";
    return std::nullopt;
  }
  if (!stbtt_InitFont(&impl->info, impl->Bytes(), offset)) {
    error = "font " + path + ": lacks a table every font needs (cmap, head, hhea or hmtx)";
    return std::nullopt;
  }
  stbtt_GetFontVMetrics(&impl->info, &impl->ascent, &impl->descent, &impl->lineGap);
  return Font(std::move(impl));
}

const std::string& Font::Path() const {
  return impl_->path;
}

// The scale maps the em square to pixelSize: with 2048 units per em at 32 px it is 1/64, so an
// ascent of 1900 units becomes 29.6875 px. The descent keeps the font's sign, usually negative for
// below the baseline.
FontMetrics Font::Metrics(float pixelSize) const {
  const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
  return {impl_->ascent * scale, impl_->descent * scale, impl_->lineGap * scale};
}

// The advance alone, without kerning. A codepoint the face lacks gets the width of glyph 0, the
// missing-glyph shape.
float Font::Advance(char32_t codepoint, float pixelSize) const {
  int advance = 0, bearing = 0;
  stbtt_GetCodepointHMetrics(&impl_->info, static_cast<int>(codepoint), &advance, &bearing);
  return advance * stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
}

bool Font::HasGlyph(char32_t codepoint) const {
  return stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint)) != 0;
}

// The pen is on the baseline, with y down as in the bitmap. Pixels in the glyph's box are
// overwritten, not blended, so the box's empty corners clear what was there.
void Font::Rasterize(char32_t codepoint, float pixelSize, int penX, int penY, std::uint8_t* out,
                     int width, int height, int stride) const {
  // A stride of 0 means rows that follow one another without a gap.
  if (stride == 0) stride = width;
  const float scale = stbtt_ScaleForMappingEmToPixels(&impl_->info, pixelSize);
  const int glyph = stbtt_FindGlyphIndex(&impl_->info, static_cast<int>(codepoint));
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  // A space has an empty box and leaves the output untouched.
  if (x1 <= x0 || y1 <= y0) return;
  std::vector<unsigned char> bitmap(static_cast<std::size_t>(x1 - x0) * (y1 - y0));
  stbtt_MakeGlyphBitmap(&impl_->info, bitmap.data(), x1 - x0, y1 - y0, x1 - x0, scale, scale,
                        glyph);
  // The loops cover just the part of the box inside the output. With penX = -3 and x0 = 1 the
  // first two columns fall off the left edge: x starts at 0 and reads bitmap column 0 + 3 - 1 = 2.
  for (int y = std::max(0, penY + y0); y < std::min(height, penY + y1); ++y)
    for (int x = std::max(0, penX + x0); x < std::min(width, penX + x1); ++x)
      out[static_cast<std::size_t>(y) * stride + x] =
          bitmap[static_cast<std::size_t>(y - penY - y0) * (x1 - x0) + (x - penX - x0)];
}

// The list is built once and lives until the program ends, so the returned span stays valid.
std::span<const char32_t> GlyphAtlas::Codepoints() {
  static const std::vector<char32_t> codepoints = MakeCodepoints();
  return codepoints;
}

// A once_flag can be neither copied nor moved; keeping it behind a pointer is what lets the atlas
// itself be moved.
struct GlyphAtlas::Bitmap {
  std::once_flag drawn;
  std::vector<std::uint8_t> pixels;
};

GlyphAtlas::GlyphAtlas() : bitmap_(std::make_unique<Bitmap>()) {}
GlyphAtlas::GlyphAtlas(GlyphAtlas&&) noexcept = default;
GlyphAtlas& GlyphAtlas::operator=(GlyphAtlas&&) noexcept = default;
GlyphAtlas::~GlyphAtlas() = default;

// The position of a face in `faces` becomes the face index that Find takes. Once packing has
// begun, each way out has to call stbtt_PackEnd to free the packer's memory.
std::optional<GlyphAtlas> GlyphAtlas::Bake(std::span<const Font* const> faces,
                                           const AtlasSettings& settings, std::string& error) {
  GlyphAtlas atlas;
  atlas.width_ = settings.width;
  atlas.height_ = settings.height;
  atlas.pixelSize_ = static_cast<float>(settings.pixelSize);

  const std::string what = "glyph atlas " + std::to_string(settings.width) + "x" +
                           std::to_string(settings.height) + " at " +
                           std::to_string(settings.pixelSize) + " px";
  // stb_truetype's packer places the glyphs from their boxes alone: no pixels are given, so none
  // are drawn, and the places are those a full bake gives.
  stbtt_pack_context pack;
  if (!stbtt_PackBegin(&pack, nullptr, settings.width, settings.height, 0, settings.padding,
                       nullptr)) {
    error = what + ": cannot start packing";
    return std::nullopt;
  }
  const int pad = settings.padding;
  for (const Font* face : faces) {
    const stbtt_fontinfo& info = face->impl_->info;
    std::vector<int> codepoints;
    for (char32_t c : Codepoints()) {
      // Codepoints the face lacks get no entry, which is how Find can tell that a glyph is
      // missing.
      if (face->HasGlyph(c)) codepoints.push_back(static_cast<int>(c));
    }
    if (codepoints.empty()) {
      stbtt_PackEnd(&pack);
      error = "font " + face->Path() + ": has none of the letters the app writes";
      return std::nullopt;
    }
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes the packer treat the size as the em size, not the height from ascent
    // to descent. The scale computed below does the same; if they differed, the boxes would not
    // fit their rects.
    range.font_size = STBTT_POINT_SIZE(atlas.pixelSize_);
    range.array_of_unicode_codepoints = codepoints.data();
    range.num_chars = static_cast<int>(codepoints.size());
    std::vector<stbrp_rect> rects(codepoints.size());
    // rects[i] belongs to codepoints[i], and the loop below relies on that. The packer carries
    // over from face to face, so a later face fills the space the earlier ones left.
    stbtt_PackFontRangesGatherRects(&pack, &info, &range, 1, rects.data());
    stbtt_PackFontRangesPackRects(&pack, rects.data(), static_cast<int>(rects.size()));
    if (!std::all_of(rects.begin(), rects.end(),
                     [](const stbrp_rect& r) { return r.was_packed; })) {
      stbtt_PackEnd(&pack);
      error = what + ": too small for the glyphs of " + face->Path() +
              "; make it larger or bake at a smaller size";
      return std::nullopt;
    }
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, atlas.pixelSize_);
    auto& glyphs = atlas.faces_.emplace_back();
    glyphs.reserve(codepoints.size());
    for (std::size_t i = 0; i < codepoints.size(); ++i) {
      // The padding is on the rect's left and top.
      const int x = rects[i].x + pad, y = rects[i].y + pad;
      // With a padding of 1, a rect at (20, 0) of 13 by 17 holds a glyph at (21, 1) of 12 by 16.
      const int w = rects[i].w - pad, h = rects[i].h - pad;
      const int glyph = stbtt_FindGlyphIndex(&info, codepoints[i]);
      int advance = 0, bearing = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
      stbtt_GetGlyphBitmapBox(&info, glyph, scale, scale, &x0, &y0, &x1, &y1);
      // stb's box has y down from the baseline, the stored quad has y up, so the signs flip and
      // the edges swap: y0 = -15 with h = 16 gives a bottom of -1 and a top of 15.
      glyphs.push_back({static_cast<char32_t>(codepoints[i]), x, y, w, h, static_cast<float>(x0),
                        -static_cast<float>(y0 + h), static_cast<float>(x0 + w),
                        -static_cast<float>(y0), scale * static_cast<float>(advance)});
    }
    // Find's binary search needs this order, and the direct table below stores positions in it, so
    // sorting must come first.
    std::sort(glyphs.begin(), glyphs.end(),
              [](const AtlasGlyph& a, const AtlasGlyph& b) { return a.codepoint < b.codepoint; });
    auto& direct = atlas.direct_.emplace_back();
    direct.fill(-1);
    // Small codepoints get their position by plain indexing, with -1 for those the face lacks. As
    // the list is sorted, the loop can stop at the first codepoint past the table.
    for (std::size_t i = 0; i < glyphs.size() && glyphs[i].codepoint < kDirectCodepoints; ++i) {
      direct[glyphs[i].codepoint] = static_cast<std::int16_t>(i);
    }
    const int faceIndex = static_cast<int>(atlas.faces_.size()) - 1;
    // Find works for this face only now that its glyph list and direct table are both filled. The
    // choice is U+FFFD, then "?", then the first glyph, which exists because a face with no
    // codepoints was refused above.
    const AtlasGlyph* replacement = atlas.Find(faceIndex, 0xFFFD);
    if (!replacement) replacement = atlas.Find(faceIndex, U'?');
    atlas.replacement_.push_back(replacement ? replacement - glyphs.data() : 0);
    // Shares the face's Impl, so the atlas can still draw after the caller's Font is gone.
    atlas.fonts_.push_back(face->impl_);
  }
  stbtt_PackEnd(&pack);
  return atlas;
}

// call_once lets several threads ask at the same time: one draws and the others wait for it. The
// reference points into the atlas's own bitmap and lasts no longer than that.
const std::vector<std::uint8_t>& GlyphAtlas::Pixels() const {
  Bitmap& bitmap = *bitmap_;
  std::call_once(bitmap.drawn, [&] {
    // One byte of coverage per pixel. The zero fill matters because drawing touches the glyph
    // boxes only, and the gaps between them must stay empty.
    bitmap.pixels.assign(static_cast<std::size_t>(width_) * height_, 0);
    for (std::size_t face = 0; face < faces_.size(); ++face) {
      const stbtt_fontinfo& info = fonts_[face]->info;
      const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize_);
      for (const AtlasGlyph& g : faces_[face]) {
        if (g.width <= 0 || g.height <= 0) continue;
        // Draws straight into the atlas, with its width as the row step: in an atlas 1024 wide, a
        // glyph at (21, 1) starts at byte 1045. The scale must equal the one used in Bake, or the
        // shapes would not match their places.
        stbtt_MakeGlyphBitmap(&info, &bitmap.pixels[static_cast<std::size_t>(g.y) * width_ + g.x],
                              g.width, g.height, width_, scale, scale,
                              stbtt_FindGlyphIndex(&info, static_cast<int>(g.codepoint)));
      }
    }
  });
  return bitmap.pixels;
}

// Returns null for a codepoint the face lacks. The face index is not checked, so it must be that
// of a baked face.
const AtlasGlyph* GlyphAtlas::Find(int face, char32_t codepoint) const {
  const auto& glyphs = faces_[face];
  if (codepoint < kDirectCodepoints) {
    const int index = direct_[face][codepoint];
    return index < 0 ? nullptr : &glyphs[index];
  }
  auto it = std::lower_bound(glyphs.begin(), glyphs.end(), codepoint,
                             [](const AtlasGlyph& g, char32_t c) { return g.codepoint < c; });
  return it != glyphs.end() && it->codepoint == codepoint ? &*it : nullptr;
}

// For drawing text where something must appear for any codepoint; use Find where a missing glyph
// has to be noticed.
const AtlasGlyph& GlyphAtlas::GlyphOrReplacement(int face, char32_t codepoint) const {
  const AtlasGlyph* glyph = Find(face, codepoint);
  return glyph ? *glyph : faces_[face][replacement_[face]];
}

std::optional<FontFamily> FontFamily::Load(const std::string& regularPath,
                                           const std::string& boldPath, std::string& error,
                                           const AtlasSettings& settings) {
  std::optional<Font> regular = Font::Load(regularPath, error);
  if (!regular) return std::nullopt;
  std::optional<Font> bold = Font::Load(boldPath, error);
  if (!bold) return std::nullopt;
  // The order sets the face indexes: 0 is regular and 1 is bold.
  const Font* faces[] = {&*regular, &*bold};
  std::optional<GlyphAtlas> atlas = GlyphAtlas::Bake(faces, settings, error);
  if (!atlas) return std::nullopt;
  // Moving the fonts after baking does no harm: the atlas holds their shared Impls, not the
  // addresses of the Font objects.
  return FontFamily{std::move(*regular), std::move(*bold), std::move(*atlas)};
}

}  // namespace engine
