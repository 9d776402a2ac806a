#include "engine/render/gl/SizedGlyphTexture.h"

#include "engine/render/SizedGlyphs.h"
#include "engine/render/gl/Textures.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"

namespace engine {

SizedGlyphTexture::SizedGlyphTexture(const GlFunctions& gl, Textures& textures)
    : gl_(gl), textures_(textures) {}

SizedGlyphTexture::~SizedGlyphTexture() {
  if (texture_) gl_.DeleteTextures(1, &texture_);
}

void SizedGlyphTexture::Place(const DrawList& list, float pixelsPerUnit,
                              std::vector<DrawVertex>& vertices, std::vector<bool>& sized) {
  vertices = list.vertices;
  sized.assign(list.commands.size(), false);
  const FontFamily* family = DefaultFontFamily();
  if (!family) return;
  if (!glyphs_) glyphs_ = std::make_unique<SizedGlyphs>(*family);
  for (bool retried = false;;) {
    bool full = false;
    for (std::size_t i = 0; i < list.commands.size(); ++i) {
      const DrawCommand& c = list.commands[i];
      if (c.texture != DrawList::kGlyphAtlas || sized[i]) continue;
      sized[i] = glyphs_->Place(&vertices[c.firstVertex], c.vertexCount, pixelsPerUnit);
      full = full || !sized[i];
    }
    // Full of glyphs earlier frames drew: start the texture afresh, once a frame.
    if (!full || retried) break;
    retried = true;
    glyphs_->Clear();
    vertices = list.vertices;
    sized.assign(list.commands.size(), false);
  }
  // The quads' v count kSize rows; the texture has only the rows the glyphs need.
  const float rows = static_cast<float>(SizedGlyphs::kSize) / static_cast<float>(glyphs_->Height());
  for (std::size_t i = 0; i < list.commands.size() && rows != 1; ++i) {
    if (!sized[i]) continue;
    const DrawCommand& c = list.commands[i];
    for (std::size_t v = c.firstVertex; v < c.firstVertex + c.vertexCount; ++v)
      vertices[v].uv.y *= rows;
  }
  Upload();
}

void SizedGlyphTexture::Upload() {
  constexpr int n = SizedGlyphs::kSize;
  // Left unfilled: only the rows the glyphs take are uploaded, and only they are sampled. A
  // texture that grows is made anew; its rows are all dirty then.
  if (glyphs_->Height() != height_) {
    if (texture_) gl_.DeleteTextures(1, &texture_);
    height_ = glyphs_->Height();
    texture_ = textures_.Upload(n, height_, nullptr, false, GL_LUMINANCE_ALPHA);
  }
  int begin = 0, end = 0;
  if (!glyphs_->TakeDirtyRows(begin, end)) return;
  // Luminance and alpha, as the family atlas: white, the coverage as alpha.
  const auto& coverage = glyphs_->Pixels();
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(end - begin) * n * 2, 255);
  for (std::size_t i = 0; i < rows.size() / 2; ++i)
    rows[i * 2 + 1] = coverage[static_cast<std::size_t>(begin) * n + i];
  gl_.BindTexture(GL_TEXTURE_2D, texture_);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexSubImage2D(GL_TEXTURE_2D, 0, 0, begin, n, end - begin, GL_LUMINANCE_ALPHA,
                    GL_UNSIGNED_BYTE, rows.data());
}

}  // namespace engine
