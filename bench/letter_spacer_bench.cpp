// Letter spacing cost: one ModifyVertices on a 500-character rich-text label wrapped into lines
// (what the label pays on every rebuild of its mesh, on top of the relayout).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "RichLabel.h"
#include "effects/LetterSpacer.h"
#include "engine/core/Assets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace {

void BM_ModifyVertices500RichCharacters(benchmark::State& state) {
  engine::Assets::SetRoot(VELMORA_BUILD_ASSETS);
  engine::Scene scene;
  engine::Object* object = scene.CreateObject("Label");
  object->rect.size = {500, 2000};
  auto* label = object->AddComponent<engine::Text>();
  label->fontSize = 40;
  label->SetText(bench::RichLabel500());
  auto* spacer = object->AddComponent<velmora::LetterSpacer>();
  spacer->useRichText = true;
  spacer->spacing(10);
  scene.Activate();

  engine::VertexList verts = label->Layout().vertices;
  if (verts.size() != 500 * 6) state.SkipWithError("the label did not lay out 500 characters");
  for (auto _ : state) {
    spacer->ModifyVertices(verts);
    benchmark::DoNotOptimize(verts.data());
    benchmark::ClobberMemory();
  }
  state.counters["lines"] = static_cast<double>(label->LineStarts().size());
}
BENCHMARK(BM_ModifyVertices500RichCharacters);

}  // namespace

BENCHMARK_MAIN();
