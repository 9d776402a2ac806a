// One headless frame of a screen with a few hundred objects: panels of labels and buttons, a
// running particle system, sliders, and components with per-frame work and running sequences;
// and the accessible description of that screen, with and without its text for the web page.

#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Scene.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/ui/AccessibleScreen.h"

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

// The screen of ManyObjects(panels), live.
struct Screen {
  explicit Screen(int panels) : backend({}, out) {
    engine::RegisterEngineComponents(registry);
    layout = engine::LoadLayoutText(ManyObjects(panels), "bench", scene, registry, error);
    if (layout) scene.Activate();
  }
  std::ostringstream out;
  engine::HeadlessBackend backend;
  engine::ComponentRegistry registry;
  std::string error;
  std::unique_ptr<engine::LoadedLayout> layout;
  engine::Scene scene;
};

void BM_HeadlessFrame(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  if (!screen.layout) {
    state.SkipWithError(screen.error.c_str());
    return;
  }
  for (auto _ : state) screen.backend.RunFrame(screen.scene);
  state.counters["objects"] = static_cast<double>(state.range(0) * 18 + 2);
}
BENCHMARK(BM_HeadlessFrame)->Arg(5)->Arg(20)->Unit(benchmark::kMicrosecond);

// What the web page's accessible mirror does after each frame: describe the screen, and only when
// the description changed, make its text for the page (engine/backends/sdl/WebMirror.cpp).
void BM_AccessibleDescription(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  if (!screen.layout) {
    state.SkipWithError(screen.error.c_str());
    return;
  }
  for (auto _ : state) benchmark::DoNotOptimize(engine::AccessibleScreen::Describe(screen.scene));
}
BENCHMARK(BM_AccessibleDescription)->Arg(5)->Unit(benchmark::kMicrosecond);

void BM_AccessibleDescriptionAndText(benchmark::State& state) {
  Screen screen(static_cast<int>(state.range(0)));
  if (!screen.layout) {
    state.SkipWithError(screen.error.c_str());
    return;
  }
  for (auto _ : state)
    benchmark::DoNotOptimize(engine::AccessibleScreen::Describe(screen.scene).ToJson());
}
BENCHMARK(BM_AccessibleDescriptionAndText)->Arg(5)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
