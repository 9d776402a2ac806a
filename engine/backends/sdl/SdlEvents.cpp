// SDL's events as the app's input: keys, the mouse, touches and the wheel, and the window's
// comings and goings.
#include <SDL.h>

#include <optional>

#include "engine/backends/sdl/SdlBackendState.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// The keys the app reads. Escape on the desktop and the back button on a phone are the back key;
// held keys repeat, except the back key, which would leave several panels at once.
std::optional<KeyCode> KeyFor(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The result has its origin in the window's middle and y pointing up, where SDL counts from the
// top left with y down. In a 1080x1920 window over a 540x960 layout the scale is 2, so (810, 480)
// becomes (135, 240). FitScale never returns less than 0.001, which keeps the divisions finite for
// a window of no size.
Vec2 SdlBackend::State::ToScreen(float x, float y) const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const float scale = FitScale(w, h);
  return {(x - w / 2.0f) / scale, (h / 2.0f - y) / scale};
}

void SdlBackend::State::Handle(const SDL_Event& e, Scene& scene) {
  switch (e.type) {
    case SDL_QUIT:
      quitRequested = true;
      break;
    case SDL_WINDOWEVENT:
      OnWindowEvent(e.window, scene);
      break;
    case SDL_KEYDOWN:
      if (const auto key = KeyFor(e.key.keysym.sym);
          key && !(e.key.repeat && *key == KeyCode::Escape))
        Input::PressForNextFrame(*key, (e.key.keysym.mod & KMOD_SHIFT) != 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
      OnMouse(e, scene);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      OnFinger(e.type, e.tfinger, scene);
      break;
    case SDL_MOUSEWHEEL:
      OnWheel(e.wheel, scene);
      break;
  }
}

void SdlBackend::State::OnWheel(const SDL_MouseWheelEvent& e, Scene& scene) {
  // A flipped event with preciseY 1.0 gives -1.0; fractions of a notch pass through unrounded.
  const float notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.preciseY : e.preciseY;
  PointerInput::Wheel(scene, ToScreen(static_cast<float>(e.mouseX), static_cast<float>(e.mouseY)),
                      notches);
}

void SdlBackend::State::OnWindowEvent(const SDL_WindowEvent& e, Scene& scene) {
  // A window replaced by a resize still reports its closing.
  if (e.windowID != SDL_GetWindowID(window)) return;
  switch (e.event) {
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
      // Minimising and hiding can both be reported for one disappearance; the flag lets only the
      // first cancel the press and pause the scene.
      if (!paused) {
        paused = true;
        pointer.Cancel(scene);
        scene.SetPaused(true);
      }
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED:
      // These events also come to a window that was never paused, such as the first SHOWN, and
      // then change nothing.
      if (paused) {
        paused = false;
        scene.SetPaused(false);
      }
      break;
    case SDL_WINDOWEVENT_CLOSE:
      quitRequested = true;
      break;
    // The release of a held button may now go elsewhere, so the press is dropped; the scene itself
    // keeps running.
    case SDL_WINDOWEVENT_LEAVE:
    case SDL_WINDOWEVENT_FOCUS_LOST:
      pointer.Cancel(scene);
      break;
  }
}

void SdlBackend::State::OnMouse(const SDL_Event& e, Scene& scene) {
  if (e.type == SDL_MOUSEMOTION) {
    if (e.motion.which != SDL_TOUCH_MOUSEID)
      pointer.Move(scene, ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
    // The return stands outside the check above, so a skipped motion never reaches the code below,
    // which reads the union as a button event.
    return;
  }
  if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return;
  const Vec2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
  if (e.type == SDL_MOUSEBUTTONDOWN)
    pointer.Down(scene, p);
  else
    pointer.Up(scene, p);
}

void SdlBackend::State::OnFinger(Uint32 type, const SDL_TouchFingerEvent& e, Scene& scene) {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  // Scaled to the window first, a touch takes the same path as the mouse: (0.75, 0.25) in a
  // 1080x1920 window is (810, 480).
  const Vec2 p = ToScreen(e.x * w, e.y * h);
  if (type == SDL_FINGERDOWN)
    pointer.Down(scene, p);
  else if (type == SDL_FINGERUP)
    pointer.Up(scene, p);
  else
    pointer.Move(scene, p);
}

}  // namespace engine
