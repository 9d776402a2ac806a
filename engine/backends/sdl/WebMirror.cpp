#include "engine/backends/sdl/WebMirror.h"

#include <emscripten/emscripten.h>

#include <string>
#include <vector>

#include "engine/ui/AccessibleScreen.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"

namespace engine::web {
namespace {

// clang-format off
EM_JS(void, MirrorJs, (const char* json), {
  if (Module.mirror) Module.mirror(UTF8ToString(json));
});
// clang-format on

struct Mirror {
  std::vector<Vec2> taps;  // screen space
  std::string shown;       // the description the page has
};

Mirror& State() {
  static Mirror mirror;
  return mirror;
}

}  // namespace

void RunMirrorTaps(Scene& scene, PointerInput& pointer) {
  std::vector<Vec2> taps;
  taps.swap(State().taps);
  for (Vec2 point : taps) {
    pointer.Down(scene, point);
    pointer.Up(scene, point);
  }
}

// Described after every frame, sent only when it changed: the page's layer is touched only then.
void UpdateMirror(Scene& scene) {
  std::string json = AccessibleScreen::Describe(scene).ToJson();
  if (json == State().shown) return;
  State().shown = std::move(json);
  MirrorJs(State().shown.c_str());
}

}  // namespace engine::web

// The mirror's click: layout units from the window's top-left, as the description gives them.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_mirror_tap(float x, float y) {
  using engine::Screen;
  engine::web::State().taps.push_back({x - Screen::window.x / 2, Screen::window.y / 2 - y});
}
