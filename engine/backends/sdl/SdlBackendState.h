#pragma once
// What the SDL backend keeps while it runs, shared by its files: SdlBackend.cpp runs the frames,
// SdlWindow.cpp opens and measures the window, SdlEvents.cpp turns SDL's events into input.

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>

#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/backends/sdl/WindowFit.h"
#include "engine/core/Context.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/PointerInput.h"

namespace engine {

using Clock = std::chrono::steady_clock;

// Pixels per layout unit in a w x h area: the app's screen as large as fits, aspect kept.
float FitScale(int w, int h);
// The whole w x h area, which shows Screen::window (the app's screen centred in it).
GlRenderer::Viewport FullBleed(int w, int h);

struct SdlBackend::State {
  Context services;  // first in, last out: everything below is torn down while it is installed
  Options options;
  std::ostream* out = nullptr;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool sdlStarted = false;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<SdlAudio> audio;
  DrawList drawList;
  PointerInput pointer;

  int vSyncCount = 1;
  int targetFrameRate = -1;
  // The swap interval follows the app's pacing at the next swap, the only call it matters for.
  bool pacingChanged = true;
  bool vSyncWorks = false;
  // The offscreen driver's swap shows nothing and so draws nothing: a software renderer would
  // keep queueing frame after frame (tens of MiB) and draw only when its queue is full.
  bool swapDrawsNothing = false;

  std::uint64_t frames = 0;
  double gameTime = 0;
  Clock::time_point lastFrame;
  Clock::time_point nextDeadline;
  bool paused = false;  // minimised or hidden
  bool quitRequested = false;
  double sleptMs = 0;
#ifdef __EMSCRIPTEN__
  long audioOpener = 0;  // the page's timeout that opens the sound device
#endif

  // SDL's video and (natively) the sound device. Returns what is missing, or "" when both are
  // there.
  std::string StartSdl();

  // Natively the window opens as large as fits the screen, up to the layout's size (WindowFit.h).
  // The offscreen driver's screen is a made-up 1024x768 with nothing on it to fit, and a page's
  // canvas is fitted by the page: both open at the layout's size.
  WindowRect FirstWindowPlace() const;

  // The window, its GL context and the renderer. Returns what is missing, or "" when all are
  // there.
  std::string OpenWindow();

  // Window coordinates to the layout's screen space.
  Vec2 ToScreen(float x, float y) const;

  // The window in layout units, for the objects that bleed to its edges.
  void MeasureWindow() const;

  GlRenderer::Viewport DrawableViewport() const;

  void ApplySwapInterval();

  void Handle(const SDL_Event& e, Scene& scene);

  // The list under the mouse moves; a "natural" wheel comes flipped and is turned back here.
  void OnWheel(const SDL_MouseWheelEvent& e, Scene& scene);

  void OnWindowEvent(const SDL_WindowEvent& e, Scene& scene);

  // The left button; the mouse events SDL makes up from touches are left to OnFinger.
  void OnMouse(const SDL_Event& e, Scene& scene);

  // Touch positions come normalised to the window.
  void OnFinger(Uint32 type, const SDL_TouchFingerEvent& e, Scene& scene);
};

}  // namespace engine
