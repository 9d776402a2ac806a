#include "engine/backends/sdl/AlsaErrors.h"

#ifdef __linux__
#include <dlfcn.h>  // dlopen, dlsym: libasound is SDL's dependency, not ours (no headers here)
#endif

namespace engine {

#ifdef __linux__
namespace {

// snd_lib_error_handler_t of <alsa/error.h>.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

void SilenceAlsaErrors() {
  // The same library SDL uses (one copy per process); the handle is kept, so that the library,
  // and with it the handler, stays loaded whatever SDL opens and closes.
  static void* const alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
  if (!alsa) return;
  if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(IgnoreAlsaError);
}
#else
void SilenceAlsaErrors() {}
#endif

}  // namespace engine
