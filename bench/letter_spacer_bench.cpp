// Letter spacing cost: one ModifyVertices on a 500-character rich-text label wrapped into lines
// (what the label pays on every rebuild of its mesh, on top of the relayout).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>

#include "effects/LetterSpacer.h"
#include "engine/core/Assets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"

namespace {

int CountCharacters(const std::string& utf8) {
  int count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Exactly 500 characters of Turkish and English with every kind of tag the spacer skips.
std::string RichLabel() {
  const std::string piece =
      "<b>Kader</b> sana <i>gülümsüyor</i>; <color=#FFD700FF>şansın</color> açık, "
      "<size=48>İyi</size> günler <material=Glow>yakında</material>!\nThe stars say <i>yes</i> ";
  std::string text;
  while (CountCharacters(text) < 500) text += piece;
  std::size_t end = 0;
  for (int count = 0; end < text.size(); ++end)
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && count++ == 500) break;
  text.resize(end);
  return text;
}

void BM_ModifyVertices500RichCharacters(benchmark::State& state) {
  engine::Assets::SetRoot(VELMORA_BUILD_ASSETS);
  engine::Scene scene;
  engine::Object* object = scene.CreateObject("Label");
  object->rect.size = {500, 2000};
  auto* label = object->AddComponent<engine::Text>();
  label->fontSize = 40;
  label->SetText(RichLabel());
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
