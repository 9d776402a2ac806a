// Layout loading: a file of 100,000 sibling objects is refused (the parse stops at the object
// limit), against the app's own main.json loaded whole (about 120 objects) in the same run as
// the baseline. Refusing the oversized file costs about as much as loading the real screen.
//
//   build/bench/bench_layout

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "AppComponents.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutLoader.h"

namespace {

std::string Siblings(int count) {
  std::string json = R"({"objects": [)";
  for (int i = 0; i < count; ++i) json += (i ? "," : "") + std::string(R"({"name": "O"})");
  return json + "]}";
}

std::string MainLayout() {
  std::ifstream in(std::string(VELMORA_BUILD_ASSETS) + "/layout/main.json");
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

void Load(benchmark::State& state, const std::string& text, bool loads) {
  engine::Assets::SetRoot(VELMORA_BUILD_ASSETS);
  engine::SetLogSink([](engine::LogLevel, std::string_view) {});
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  velmora::RegisterAppComponents(registry);
  for (auto _ : state) {
    engine::Scene scene;
    std::string error;
    const bool loaded =
        engine::LoadLayoutText(text, "bench.json", scene, registry, error) != nullptr;
    if (loaded != loads) state.SkipWithError(("unexpected outcome: " + error).c_str());
  }
}

void BM_LoadMainLayout(benchmark::State& state) {
  Load(state, MainLayout(), true);
}
void BM_Refuse100000Siblings(benchmark::State& state) {
  Load(state, Siblings(100000), false);
}

BENCHMARK(BM_LoadMainLayout)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Refuse100000Siblings)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
