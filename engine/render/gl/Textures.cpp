#include "engine/render/gl/Textures.h"

#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Font.h"
#include "engine/ui/Text.h"
#ifdef __EMSCRIPTEN__
#include "engine/render/gl/BrowserPictures.h"
#endif

namespace engine {
namespace {

bool IsPowerOfTwo(int n) {
  return n > 0 && (n & (n - 1)) == 0;
}

}  // namespace

Textures::Textures(const GlFunctions& gl) : gl_(gl) {
  // 3x3, not 1x1: llvmpipe builds drawing code apart for each side that is a power of two or not,
  // and the pictures' are not; the renderer's warm-up draw, with this texture, then builds theirs.
  const std::vector<std::uint8_t> white(std::size_t{3} * 3 * 4, 255);
  white_ = Upload(3, 3, white.data(), false);
}

Textures::~Textures() {
  // Pictures that failed to load share the white texture.
  for (auto& [path, id] : byPath_)
    if (id != white_) gl_.DeleteTextures(1, &id);
  gl_.DeleteTextures(1, &white_);
  if (glyphs_) gl_.DeleteTextures(1, &glyphs_);
}

GLuint Textures::Upload(int width, int height, const std::uint8_t* pixels, bool mipmaps,
                        GLenum format) {
  GLuint id = 0;
  gl_.GenTextures(1, &id);
  gl_.BindTexture(GL_TEXTURE_2D, id);
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format), width, height, 0, format,
                 GL_UNSIGNED_BYTE, pixels);
  Sampling(width, height, mipmaps);
  return id;
}

// The bound texture's mipmaps and filters, once its level 0 is filled.
void Textures::Sampling(int width, int height, bool mipmaps) {
  // ES 2.0 allows mipmaps and repeat only on power-of-two sizes.
  mipmaps = mipmaps && gl_.GenerateMipmap && IsPowerOfTwo(width) && IsPowerOfTwo(height);
  if (mipmaps) gl_.GenerateMipmap(GL_TEXTURE_2D);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

GLuint Textures::GlyphAtlas() {
  if (glyphs_) return glyphs_;
  const FontFamily* family = DefaultFontFamily();
  if (!family) return white_;
  // The atlas is coverage only: white glyphs whose alpha the vertex colour tints. Luminance and
  // alpha sample as (1, 1, 1, coverage) in the shaders sprites use, at half the size of RGBA.
  const auto& coverage = family->atlas.Pixels();
  std::vector<std::uint8_t> glyphPixels(coverage.size() * 2, 255);
  for (std::size_t i = 0; i < coverage.size(); ++i) glyphPixels[i * 2 + 1] = coverage[i];
  glyphs_ = Upload(family->atlas.Width(), family->atlas.Height(), glyphPixels.data(), true,
                   GL_LUMINANCE_ALPHA);
  return glyphs_;
}

void Textures::StartDecodes(const DrawList& list) {
  decodes_.Start(list, [this](const std::string& path) { return byPath_.contains(path); });
}

GLuint Textures::FromPicture(const DecodedPicture& picture) {
  if (!picture.ok) {
    LogError("renderer: " + picture.error);
    return white_;
  }
  const Pixels& p = picture.pixels;
  const GLuint id = Upload(p.width, p.height, p.rgba.data(), true);
  return id;
}

#ifdef __EMSCRIPTEN__
// A picture the browser has decoded (0 where it has none).
GLuint Textures::FromBrowser(const std::string& path) {
  GLuint id = 0;
  gl_.GenTextures(1, &id);
  gl_.BindTexture(GL_TEXTURE_2D, id);
  int width = 0, height = 0;
  if (!UploadBrowserPicture(Assets::Path(path), width, height)) {
    gl_.DeleteTextures(1, &id);
    return 0;
  }
  Sampling(width, height, true);
  return id;
}
#endif

GLuint Textures::Of(const std::string& path) {
  if (path.empty()) return white_;
  if (path == DrawList::kGlyphAtlas) return GlyphAtlas();
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
#ifdef __EMSCRIPTEN__
  if (GLuint id = FromBrowser(path)) return byPath_.emplace(path, id).first->second;
#endif
  return byPath_.emplace(path, FromPicture(decodes_.Take(path))).first->second;
}

}  // namespace engine
