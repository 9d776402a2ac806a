#include "engine/render/gl/BrowserPictures.h"

#include <emscripten/emscripten.h>

namespace engine {
namespace {

// clang-format off
EM_JS(int, UploadBrowserPictureJs, (const char* path, int* size), {
  const pictures = Module["pictures"];
  const name = UTF8ToString(path);
  const picture = pictures && pictures[name];
  if (!picture) return 0;
  delete pictures[name];
  // The bitmap was decoded without premultiplying or converting colours; the unpack state must
  // not change it either.
  const conversion = GLctx.getParameter(GLctx.UNPACK_COLORSPACE_CONVERSION_WEBGL);
  GLctx.pixelStorei(GLctx.UNPACK_COLORSPACE_CONVERSION_WEBGL, GLctx.NONE);
  GLctx.texImage2D(GLctx.TEXTURE_2D, 0, GLctx.RGBA, GLctx.RGBA, GLctx.UNSIGNED_BYTE, picture.bitmap);
  GLctx.pixelStorei(GLctx.UNPACK_COLORSPACE_CONVERSION_WEBGL, conversion);
  HEAP32[size >> 2] = picture.bitmap.width;
  HEAP32[(size >> 2) + 1] = picture.bitmap.height;
  picture.bitmap.close();
  return 1;
});
// clang-format on

}  // namespace

bool UploadBrowserPicture(const std::string& path, int& width, int& height) {
  int size[2] = {0, 0};
  if (!UploadBrowserPictureJs(path.c_str(), size)) return false;
  width = size[0];
  height = size[1];
  return true;
}

}  // namespace engine
