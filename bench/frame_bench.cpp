// One headless frame of a screen with a few hundred objects: panels of labels and buttons, a
// running particle system, sliders, and components with per-frame work and running sequences.

#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Scene.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutLoader.h"

namespace {

// A layout of `panels` panels, each with a title, eight buttons with labels and a slider.
std::string ManyObjects(int panels) {
  std::ostringstream json;
  json << R"({"objects": [{"name": "Canvas", "stretch": true, "children": [)";
  json << R"({"name": "Sparks", "components": [{"type": "ParticleSystem", "rate": 30}]})";
  for (int p = 0; p < panels; ++p) {
    json << R"(, {"name": "Panel)" << p << R"(", "stretch": true, "children": [)";
    json
        << R"({"name": "Title", "size": [400, 60], "components": [{"type": "Text", "text": "Panel"}]})";
    for (int b = 0; b < 8; ++b)
      json
          << R"(, {"name": "Button)" << b << R"(", "size": [300, 70], "components": [)"
          << R"({"type": "Image", "cornerRadius": 30}, {"type": "Button"}], "children": [)"
          << R"({"name": "Label", "stretch": true, "components": [{"type": "Text", "text": "BAŞLA"}]}]})";
    json << R"(, {"name": "Level", "size": [200, 20], "components": [{"type": "Slider"}]}]})";
  }
  json << "]}]}";
  return json.str();
}

void BM_HeadlessFrame(benchmark::State& state) {
  std::ostringstream out;
  engine::HeadlessBackend backend({}, out);
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  engine::Scene scene;
  std::string error;
  auto layout = engine::LoadLayoutText(ManyObjects(static_cast<int>(state.range(0))), "bench",
                                       scene, registry, error);
  if (!layout) {
    state.SkipWithError(error.c_str());
    return;
  }
  scene.Activate();
  for (auto _ : state) backend.RunFrame(scene);
  state.counters["objects"] = static_cast<double>(state.range(0) * 18 + 2);
}
BENCHMARK(BM_HeadlessFrame)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
