#pragma once
// The GL side of SizedGlyphs.h: the texture that holds the glyphs drawn at their size on screen,
// which a frame's glyph quads are pointed at just before they draw. Small labels then show whole
// letters, and the family's atlas needs no mip levels (about 60 ms of start-up on llvmpipe): it is
// uploaded only for text shown larger than the sized glyphs go. Only the rows that changed are
// uploaded, and the texture has only as many rows as the glyphs need.

#include <memory>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/gl/GlFunctions.h"

namespace engine {

class SizedGlyphs;
class Textures;

class SizedGlyphTexture {
 public:
  SizedGlyphTexture(const GlFunctions& gl, Textures& textures);
  ~SizedGlyphTexture();
  SizedGlyphTexture(const SizedGlyphTexture&) = delete;
  SizedGlyphTexture& operator=(const SizedGlyphTexture&) = delete;

  // `vertices` gets the list's vertices, with the glyph quads of the commands that `sized` marks
  // pointed at Texture(); a command whose glyphs do not all fit keeps the family atlas.
  void Place(const DrawList& list, float pixelsPerUnit, std::vector<DrawVertex>& vertices,
             std::vector<bool>& sized);
  GLuint Texture() const { return texture_; }

 private:
  void Upload();

  const GlFunctions& gl_;
  Textures& textures_;
  std::unique_ptr<SizedGlyphs> glyphs_;
  GLuint texture_ = 0;
  int height_ = 0;  // rows of `texture_`
};

}  // namespace engine
