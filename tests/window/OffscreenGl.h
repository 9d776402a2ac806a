#pragma once
// A GL ES 2 context on SDL's offscreen driver (a hidden 540x960 window, no display needed), for
// the tests that draw with the renderer in-process.

#include <SDL.h>

#include <cstdlib>
#include <string>

namespace testing_support {

class OffscreenGl {
 public:
  OffscreenGl() = default;
  OffscreenGl(const OffscreenGl&) = delete;
  OffscreenGl& operator=(const OffscreenGl&) = delete;
  ~OffscreenGl() { Close(); }

  // Makes the context current: empty, or why there is none (a test then skips).
  std::string Open() {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return "SDL has no offscreen video driver here";
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    window_ = SDL_CreateWindow("test", 0, 0, 540, 960, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    context_ = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context_) return "no GL ES 2 context on the offscreen driver";
    SDL_GL_MakeCurrent(window_, context_);
    return "";
  }
  // After every renderer made on it is gone.
  void Close() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    context_ = nullptr;
    window_ = nullptr;
    SDL_Quit();
  }
  static void* Load(const char* name) { return SDL_GL_GetProcAddress(name); }

 private:
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

}  // namespace testing_support
