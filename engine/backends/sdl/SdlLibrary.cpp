// SDL2 and the forty-odd libraries it links (X11, Wayland, PulseAudio, ALSA, D-Bus, libsndfile,
// ...) are loaded when the first SDL function is called, that is when a window opens: a headless
// run never maps them. Each SDL function the engine calls is defined here, forwarding to the
// library's own, which it looks up at its first call; a call to one that is not listed fails to
// link, and belongs in this list.

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

// X(result, name, parameters, arguments) for each function.
#define VELMORA_SDL_FUNCTIONS(X)                                                                   \
  X(int, SDL_Init, (Uint32 flags), (flags))                                                        \
  X(void, SDL_Quit, (void), ())                                                                    \
  X(const char*, SDL_GetError, (void), ())                                                         \
  X(const char*, SDL_GetHint, (const char* name), (name))                                          \
  X(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))                   \
  X(SDL_Locale*, SDL_GetPreferredLocales, (void), ())                                              \
  X(int, SDL_OpenURL, (const char* url), (url))                                                    \
  X(int, SDL_SetClipboardText, (const char* text), (text))                                         \
  X(int, SDL_PollEvent, (SDL_Event * event), (event))                                              \
  X(int, SDL_WaitEvent, (SDL_Event * event), (event))                                              \
  X(void, SDL_free, (void* memory), (memory))                                                      \
  X(void*, SDL_memset, (void* destination, int c, size_t length), (destination, c, length))        \
  X(int, SDL_strcmp, (const char* a, const char* b), (a, b))                                       \
  X(size_t, SDL_strlen, (const char* text), (text))                                                \
  X(int, SDL_tolower, (int c), (c))                                                                \
  /* The window and its GL context. */                                                             \
  X(const char*, SDL_GetCurrentVideoDriver, (void), ())                                            \
  X(int, SDL_GetDisplayUsableBounds, (int display, SDL_Rect* rect), (display, rect))               \
  X(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),  \
    (title, x, y, w, h, flags))                                                                    \
  X(void, SDL_DestroyWindow, (SDL_Window * window), (window))                                      \
  X(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))                                   \
  X(Uint32, SDL_GetWindowID, (SDL_Window * window), (window))                                      \
  X(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))                \
  X(void, SDL_SetWindowSize, (SDL_Window * window, int w, int h), (window, w, h))                  \
  X(void, SDL_RestoreWindow, (SDL_Window * window), (window))                                      \
  X(void, SDL_RaiseWindow, (SDL_Window * window), (window))                                        \
  X(void, SDL_SetWindowIcon, (SDL_Window * window, SDL_Surface * icon), (window, icon))            \
  X(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,                                              \
    (void* pixels, int width, int height, int depth, int pitch, Uint32 format),                    \
    (pixels, width, height, depth, pitch, format))                                                 \
  X(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))                                     \
  X(void, SDL_GL_ResetAttributes, (void), ())                                                      \
  X(int, SDL_GL_SetAttribute, (SDL_GLattr attribute, int value), (attribute, value))               \
  X(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))                          \
  X(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))                                \
  X(int, SDL_GL_MakeCurrent, (SDL_Window * window, SDL_GLContext context), (window, context))      \
  X(void*, SDL_GL_GetProcAddress, (const char* name), (name))                                      \
  X(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))           \
  X(int, SDL_GL_SetSwapInterval, (int interval), (interval))                                       \
  X(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))                                      \
  /* Sound. */                                                                                     \
  X(int, SDL_AudioInit, (const char* driver), (driver))                                            \
  X(void, SDL_AudioQuit, (void), ())                                                               \
  X(SDL_AudioDeviceID, SDL_OpenAudioDevice,                                                        \
    (const char* device, int capture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,       \
     int allowedChanges),                                                                          \
    (device, capture, desired, obtained, allowedChanges))                                          \
  X(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID device, int pause), (device, pause))            \
  X(void, SDL_MixAudioFormat,                                                                      \
    (Uint8 * destination, const Uint8* source, SDL_AudioFormat format, Uint32 length, int volume), \
    (destination, source, format, length, volume))                                                 \
  X(int, SDL_BuildAudioCVT,                                                                        \
    (SDL_AudioCVT * cvt, SDL_AudioFormat sourceFormat, Uint8 sourceChannels, int sourceRate,       \
     SDL_AudioFormat format, Uint8 channels, int rate),                                            \
    (cvt, sourceFormat, sourceChannels, sourceRate, format, channels, rate))                       \
  X(int, SDL_ConvertAudio, (SDL_AudioCVT * cvt), (cvt))                                            \
  X(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))                \
  X(SDL_AudioSpec*, SDL_LoadWAV_RW,                                                                \
    (SDL_RWops * source, int freeSource, SDL_AudioSpec* spec, Uint8** buffer, Uint32* length),     \
    (source, freeSource, spec, buffer, length))                                                    \
  X(void, SDL_FreeWAV, (Uint8 * buffer), (buffer))

namespace {

// Returns the address of the named function in the loaded library, and never null: a missing
// library or a missing function ends the process with a message on stderr. The forwarders have
// many different result types and no common way to report a failure, and SDL_GetError is itself
// one of them, so callers such as StartSdl get no error to return in these cases.
void* SdlFunction(const char* name) {
  // The initialiser of a local static runs once, even when several threads get here together: one
  // loads the library and the others wait for it. The handle is never closed, so the addresses the
  // forwarders keep stay valid until the process ends.
  static void* const library = [] {
    // RTLD_NOW binds the library's own undefined symbols at once, so one that cannot be resolved
    // fails here, with a reason from dlerror, and not in the middle of some later call. RTLD_LOCAL
    // keeps its symbols from serving libraries that are loaded afterwards.
    void* handle = dlopen(VELMORA_SDL2_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
      std::fprintf(stderr, "velmora: %s\n", dlerror());
      std::exit(1);
    }
    return handle;
  }();
  // The search starts from this handle, not from the whole program: the forwarders below carry the
  // same names, and a program-wide search could return a forwarder, which would then call itself
  // without end.
  void* function = dlsym(library, name);
  // Loading does not check the names in the list, since they are looked up as strings. A library
  // that lacks one of them therefore loads normally and stops the process only when that function
  // is first called.
  if (!function) {
    std::fprintf(stderr, "velmora: %s has no %s\n", VELMORA_SDL2_LIBRARY, name);
    std::exit(1);
  }
  return function;
}

}  // namespace

// Turns one row of the list into a function with C linkage. The row for SDL_PollEvent becomes int
// SDL_PollEvent(SDL_Event* event), which keeps the address from SdlFunction("SDL_PollEvent") in a
// static of its own and returns function(event). Later calls skip the lookup and go through the
// kept pointer. The pointer's type comes from decltype of the name, and the definition must agree
// with the declaration in SDL.h, so a row with a wrong result or parameter type does not compile.
// Returning a void expression is legal in a void function, so rows without a result need no second
// macro.
#define VELMORA_SDL_FORWARD(result, name, parameters, arguments)                          \
  extern "C" result SDLCALL name parameters {                                             \
    static const auto function = reinterpret_cast<decltype(&(name))>(SdlFunction(#name)); \
    return function arguments;                                                            \
  }
// Defines the whole list at file scope, outside the unnamed namespace, so that calls from the
// engine's other files link to these functions. A function with variable arguments cannot be added
// as a row, because its "..." cannot be passed on by name.
VELMORA_SDL_FUNCTIONS(VELMORA_SDL_FORWARD)
