/*
 * Turns the GL context current on the calling thread into a factory for further contexts that
 * share its objects. It first looks up the EGL functions, then reads the current display, context
 * and config, and packs them all into the returned function. Each call of that function creates a
 * context and makes it current, without a surface, on the thread that calls it. The object handed
 * back owns that context and releases it when destroyed, which belongs on the same thread.
 */
#include "engine/backends/sdl/EglShare.h"

#include <SDL.h>
// Types and constants only: the functions come from the EGL library SDL has loaded.
#define EGL_EGL_PROTOTYPES 0
#include <SDL_egl.h>

#include <cstring>
#include <memory>
#include <string_view>

namespace engine {
namespace {

struct Egl {
  PFNEGLGETCURRENTDISPLAYPROC GetCurrentDisplay = nullptr;
  PFNEGLGETCURRENTCONTEXTPROC GetCurrentContext = nullptr;
  PFNEGLQUERYSTRINGPROC QueryString = nullptr;
  PFNEGLQUERYCONTEXTPROC QueryContext = nullptr;
  PFNEGLCHOOSECONFIGPROC ChooseConfig = nullptr;
  PFNEGLBINDAPIPROC BindAPI = nullptr;
  PFNEGLCREATECONTEXTPROC CreateContext = nullptr;
  PFNEGLMAKECURRENTPROC MakeCurrent = nullptr;
  PFNEGLDESTROYCONTEXTPROC DestroyContext = nullptr;

  template <typename F>
  static bool Load(F& f, const char* name) {
    f = reinterpret_cast<F>(SDL_GL_GetProcAddress(name));
    return f != nullptr;
  }
  // Stops at the first name not found, leaving the later pointers null, so the table is usable
  // only after true.
  bool Load() {
    return Load(GetCurrentDisplay, "eglGetCurrentDisplay") &&
           Load(GetCurrentContext, "eglGetCurrentContext") && Load(QueryString, "eglQueryString") &&
           Load(QueryContext, "eglQueryContext") && Load(ChooseConfig, "eglChooseConfig") &&
           Load(BindAPI, "eglBindAPI") && Load(CreateContext, "eglCreateContext") &&
           Load(MakeCurrent, "eglMakeCurrent") && Load(DestroyContext, "eglDestroyContext");
  }
};

// Compares whole words, so a longer name that merely starts with `name` does not match: in "AB A",
// "A" is found at the second word. A null list counts as empty.
bool HasExtension(const char* extensions, std::string_view name) {
  for (std::string_view rest = extensions ? extensions : ""; !rest.empty();) {
    const auto end = rest.find(' ');
    if (rest.substr(0, end) == name) return true;
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
  }
  return false;
}

class EglContext : public GlRenderer::SharedContext {
 public:
  EglContext(const Egl& egl, EGLDisplay display, EGLContext context)
      : egl_(egl), display_(display), context_(context) {}
  ~EglContext() override {
    // Released first: EGL puts off destroying a context for as long as it is current on some
    // thread.
    egl_.MakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    egl_.DestroyContext(display_, context_);
  }
  EglContext(const EglContext&) = delete;
  EglContext& operator=(const EglContext&) = delete;

 private:
  // A copy, so the context can outlive the function that made it.
  Egl egl_;
  EGLDisplay display_;
  EGLContext context_;
};

}  // namespace

GlRenderer::ShareContext EglShareContext(bool es) {
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool egl =
      driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "wayland") == 0 ||
                 std::strcmp(driver, "kmsdrm") == 0);
  Egl functions;
  if (!egl || !functions.Load()) return {};
  const EGLDisplay display = functions.GetCurrentDisplay();
  const EGLContext window = functions.GetCurrentContext();
  if (display == EGL_NO_DISPLAY || window == EGL_NO_CONTEXT ||
      !HasExtension(functions.QueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context"))
    return {};
  EGLint id = 0, found = 0;
  if (!functions.QueryContext(display, window, EGL_CONFIG_ID, &id)) return {};
  // EGL ignores other attributes when a config ID is given, so this matches just the window's own
  // config.
  const EGLint byId[] = {EGL_CONFIG_ID, id, EGL_NONE};
  EGLConfig config = nullptr;
  if (!functions.ChooseConfig(display, byId, &config, 1, &found) || found != 1) return {};
  // Everything is captured by value because the call may come after this function has returned;
  // the window's context must still exist then.
  return [functions, display, window, config, es]() -> std::unique_ptr<GlRenderer::SharedContext> {
    // The API is chosen per thread.
    functions.BindAPI(es ? EGL_OPENGL_ES_API : EGL_OPENGL_API);
    // Without this EGL would default to an ES 1 context.
    const EGLint esAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    const EGLint glAttributes[] = {EGL_NONE};
    const EGLContext shared =
        functions.CreateContext(display, config, window, es ? esAttributes : glAttributes);
    if (shared == EGL_NO_CONTEXT) return nullptr;
    if (!functions.MakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, shared)) {
      // No EglContext owns the handle yet.
      functions.DestroyContext(display, shared);
      return nullptr;
    }
    return std::make_unique<EglContext>(functions, display, shared);
  };
}

}  // namespace engine
