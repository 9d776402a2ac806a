// Scenario text, parsed and run against a small screen: any file either runs or fails with a
// "scenario FILE:LINE:" message; nothing else may happen.

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "FuzzApp.h"
#include "engine/scenario/ScenarioHost.h"
#include "engine/scenario/ScenarioRunner.h"

namespace {

// The headless backend, but only the first frames of an input are run: a long wait within the
// scenario's budget is counted through the runner as it is, without taking seconds per input.
class Host final : public engine::ScenarioHost {
 public:
  explicit Host(engine::HeadlessBackend& backend) : backend_(backend) {}
  void RunFrame(engine::Scene& scene) override {
    if (++frames_ <= kRunFrames) backend_.RunFrame(scene);
  }
  void Sleep(double seconds) override { backend_.Sleep(seconds); }
  int Fps() const override { return backend_.Fps(); }
  bool QuitRequested() const override { return backend_.QuitRequested(); }
  void Print(std::string_view line) override { backend_.Print(line); }

 private:
  static constexpr long long kRunFrames = 600;
  engine::HeadlessBackend& backend_;
  long long frames_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::App app;
  app.Reset();
  std::string error;
  if (!app.Load(fuzz::kSmallScreen, error)) __builtin_trap();
  std::ostringstream errors;
  Host host(app.Backend());
  engine::ScenarioRunner runner(
      host,
      [&]() -> engine::Scene* {
        app.scene->Activate();
        return app.scene.get();
      },
      [&] { app.scene->Quit(); });
  runner.SetErrorStream(errors);
  runner.RunText(std::string(reinterpret_cast<const char*>(data), size), "fuzz.scenario");
  return 0;
}
