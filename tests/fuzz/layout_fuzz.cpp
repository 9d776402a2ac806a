// Layout files, loaded with every component the app registers, then started and run for a few
// frames: a file either loads and runs, or fails with one message.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzApp.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::App app;
  app.Reset();
  std::string error;
  if (!app.Load(std::string_view(reinterpret_cast<const char*>(data), size), error)) {
    if (error.rfind("layout fuzz.json: ", 0) != 0) __builtin_trap();
    return 0;
  }
  app.scene->Activate();
  for (int i = 0; i < 3; ++i) app.Frame();
  return 0;
}
