// Starting SDL, opening the window with its GL context and renderer, and measuring the window
// in the layout's units.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/backends/sdl/SdlBackendState.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"  // Screen

namespace engine {
namespace {

// Where the renderer keeps its linked programs between starts: the user's cache folder, where the
// GL driver keeps its own. A page has none: WebGL gives no program binaries.
std::string ProgramFolder() {
#ifndef __EMSCRIPTEN__
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    return std::string(xdg) + "/velmora/programs";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.cache/velmora/programs";
#endif
  return "";
}

void* LoadGl(const char* name) {
  return SDL_GL_GetProcAddress(name);
}

}  // namespace

float FitScale(int w, int h) {
  return std::max(1e-3f, std::min(w / Screen::size.x, h / Screen::size.y));
}

GlRenderer::Viewport FullBleed(int w, int h) {
  GlRenderer::Viewport v;
  v.width = v.drawableWidth = std::max(1, w);
  v.height = v.drawableHeight = std::max(1, h);
  return v;
}

std::string SdlBackend::State::StartSdl() {
  // Touch is handled as touch; the mouse events SDL would make from it would tap twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
    return std::string("cannot start SDL video (") + SDL_GetError() +
           "); without a display run with --headless, or with SDL_VIDEODRIVER=offscreen";
  sdlStarted = true;
#ifndef __EMSCRIPTEN__
  // Not before: SDL's start may run a helper (D-Bus's launcher), and a sound server's helper
  // started meanwhile would take over the pipe it answers on, which then never closes.
  audio->OpenDevice();
#endif
  return "";
}

WindowRect SdlBackend::State::FirstWindowPlace() const {
  const int w = static_cast<int>(Screen::size.x), h = static_cast<int>(Screen::size.y);
#ifndef __EMSCRIPTEN__
  const char* driver = SDL_GetCurrentVideoDriver();
  SDL_Rect usable;
  if (driver && SDL_strcmp(driver, "offscreen") != 0 &&
      SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
    return FitWindow(w, h, {usable.x, usable.y, usable.w, usable.h});
#endif
  return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h};
}

std::string SdlBackend::State::OpenWindow() {
  const WindowRect place = FirstWindowPlace();
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  bool es = true;
  for (int attempt = 0; attempt < 2 && !context; ++attempt) {
    es = attempt == 0;
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // Everything is drawn in order, flat: a depth buffer would only take memory (and keep a
    // software renderer off its quicker paths).
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    window =
        SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height, flags);
    if (!window) continue;
    context = SDL_GL_CreateContext(window);
    if (!context) {
      SDL_DestroyWindow(window);
      window = nullptr;
    }
  }
  if (!context)
    return std::string("cannot open a window with GL ES 2.0 or GL 2.1 (") + SDL_GetError() + ")";
  SDL_GL_MakeCurrent(window, context);
  std::string error;
  renderer = GlRenderer::Create(LoadGl, es, error, ProgramFolder());
  return renderer ? "" : error;
}

void SdlBackend::State::MeasureWindow() const {
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  const float scale = FitScale(w, h);
  Screen::window = {std::max(Screen::size.x, w / scale), std::max(Screen::size.y, h / scale)};
}

GlRenderer::Viewport SdlBackend::State::DrawableViewport() const {
  int w = 0, h = 0;
  SDL_GL_GetDrawableSize(window, &w, &h);
  return FullBleed(w, h);
}

void SdlBackend::State::ApplySwapInterval() {
#ifdef __EMSCRIPTEN__
  return;  // the page's animation frames pace it
#endif
  // Under Xvfb and on some drivers this fails: then the limiter alone paces frames. The
  // offscreen driver accepts it but never waits, which would leave frames unpaced.
  const char* driver = SDL_GetCurrentVideoDriver();
  vSyncWorks = SDL_GL_SetSwapInterval(vSyncCount > 0 ? 1 : 0) == 0 && vSyncCount > 0 &&
               !(driver && SDL_strcmp(driver, "offscreen") == 0);
}

}  // namespace engine
