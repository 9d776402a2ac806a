#pragma once
// The renderer's textures: sprites from PNG files (cached by path, decoded side by side ahead of
// their upload, see PictureDecodes.h; on the web the browser's decodes), the font family's glyph
// atlas, and the plain white texture that untextured quads and pictures that did not load draw
// with.

#include <cstdint>
#include <map>
#include <string>

#include "engine/render/PictureDecodes.h"
#include "engine/render/gl/GlFunctions.h"

namespace engine {

struct DrawList;

class Textures {
 public:
  // Needs the context current.
  explicit Textures(const GlFunctions& gl);
  ~Textures();
  Textures(const Textures&) = delete;
  Textures& operator=(const Textures&) = delete;

  // A new texture of `pixels` (may be null: left unfilled), GL_RGBA or GL_LUMINANCE_ALPHA (two
  // bytes a pixel, for white-and-alpha images); mipmapped where asked and the size allows.
  GLuint Upload(int width, int height, const std::uint8_t* pixels, bool mipmaps,
                GLenum format = GL_RGBA);
  GLuint White() const { return white_; }
  // Starts decoding every picture the list shows for the first time.
  void StartDecodes(const DrawList& list);
  // A draw command's texture: "" is the white one, DrawList::kGlyphAtlas the glyph atlas, any
  // other an asset path (white, with a message once, when it does not load).
  GLuint Of(const std::string& path);

 private:
  void Sampling(int width, int height, bool mipmaps);
  GLuint GlyphAtlas();
  GLuint FromPicture(const DecodedPicture& picture);
#ifdef __EMSCRIPTEN__
  GLuint FromBrowser(const std::string& path);
#endif

  const GlFunctions& gl_;
  GLuint white_ = 0;
  GLuint glyphs_ = 0;
  std::map<std::string, GLuint, std::less<>> byPath_;
  PictureDecodes decodes_;
};

}  // namespace engine
