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
  AccessibleScreen shown;  // the description the page has
  Vec2 window;             // the window it was laid out for; none yet, so the first is sent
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

// Described after every frame, sent only when it changed: the page's layer is touched only then,
// and its text made only then. The text costs more than the description: 44 us against 17 us a
// frame on bench_frame's screen of five panels (build/bench/bench_frame), 7 us against 5 us on
// the app's Title panel.
void UpdateMirror(Scene& scene) {
  Mirror& mirror = State();
  AccessibleScreen now = AccessibleScreen::Describe(scene);
  if (now == mirror.shown && Screen::window == mirror.window) return;
  mirror.shown = std::move(now);
  mirror.window = Screen::window;
  MirrorJs(mirror.shown.ToJson().c_str());
}

}  // namespace engine::web

// The mirror's click: layout units from the window's top-left, as the description gives them.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_mirror_tap(float x, float y) {
  using engine::Screen;
  engine::web::State().taps.push_back({x - Screen::window.x / 2, Screen::window.y / 2 - y});
}
