#pragma once
// Pictures decoded on threads of their own ahead of their upload: the ones a list shows for the
// first time side by side, while the renderer builds its programs, places the glyphs and makes its
// warm-up draw. The background's PNG alone takes about 12 ms to decode here; decoded in turn, the
// first frame took 1.19x the bare quad program's, side by side 1.01x (offscreen, bench_goals
// first). On the web, with one thread, each decodes when it is taken (the browser has most of
// them decoded already).

#include <functional>
#include <future>
#include <map>
#include <string>

#include "engine/render/ImageFile.h"

namespace engine {

struct DrawList;

struct DecodedPicture {
  Pixels pixels;
  std::string error;  // says what went wrong, naming the path, when `ok` is false
  bool ok = false;
};

class PictureDecodes {
 public:
  // Starts decoding each picture `list` shows that is neither pending here nor `known`.
  void Start(const DrawList& list, const std::function<bool(const std::string&)>& known);
  // The picture at `path` (an asset path): waits for its decode, or decodes it now.
  DecodedPicture Take(const std::string& path);

 private:
  std::map<std::string, std::future<DecodedPicture>, std::less<>> pending_;
};

}  // namespace engine
