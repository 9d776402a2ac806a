#pragma once
// The web page's pictures, decoded by the browser while the wasm compiled (index.html).

#include <string>

namespace engine {

// Uploads the picture of the file at `path` (as Assets::Path gives it) into the bound
// GL_TEXTURE_2D, level 0, RGBA with straight alpha, and lets it go. Returns false, with nothing
// uploaded, where the browser has none: the caller decodes the file itself.
bool UploadBrowserPicture(const std::string& path, int& width, int& height);

}  // namespace engine
