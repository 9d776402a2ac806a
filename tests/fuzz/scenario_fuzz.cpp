// Scenario text, parsed and run against a small screen: any file either runs or fails with a
// "scenario FILE:LINE:" message; nothing else may happen.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzApp.h"
#include "engine/scenario/ScenarioRunner.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::App app;
  app.Reset();
  std::string error;
  if (!app.Load(fuzz::kSmallScreen, error)) __builtin_trap();
  std::ostringstream errors;
  engine::ScenarioRunner runner(
      app.Backend(),
      [&]() -> engine::Scene* {
        app.scene->Activate();
        return app.scene.get();
      },
      [&] { app.scene->Quit(); });
  runner.SetErrorStream(errors);
  runner.RunText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.scenario");
  return 0;
}
