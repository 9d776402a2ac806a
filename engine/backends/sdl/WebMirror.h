#pragma once
// The web page's accessible mirror of the screen (app/web/mirror.js): after each frame whose
// description changed (engine/ui/AccessibleScreen.h), the page gets the new one; the taps that the
// mirror's buttons ask for (a screen reader's activation) run at the start of the next frame,
// through the window's own pointer, as a finger's would.

namespace engine {
class PointerInput;
class Scene;
}  // namespace engine

namespace engine::web {

void RunMirrorTaps(Scene& scene, PointerInput& pointer);
void UpdateMirror(Scene& scene);

}  // namespace engine::web
