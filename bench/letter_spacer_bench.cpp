// Letter spacing cost: one ModifyVertices on a 500-character rich-text label wrapped into lines
// (what the label pays on every rebuild of its mesh, on top of the relayout; the tags are matched
// again only when the text or its lines change), the matching of the same lines' tags with RE2
// (what a new text adds), and as their baseline in the same run the matching with std::wregex.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstddef>
#include <regex>
#include <string>
#include <string_view>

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

// The tags of each line of the label, found again every time.
void BM_MatchTagsRE2(benchmark::State& state) {
  const std::string text = bench::RichLabel500();
  for (auto _ : state) {
    int letters = 0;
    for (std::size_t from = 0; from <= text.size();) {
      const std::size_t end = std::min(text.find('\n', from), text.size());
      int withoutTags = 0;
      benchmark::DoNotOptimize(velmora::LetterSpacer::GetRegexMatchedTagCollection(
          std::string_view(text).substr(from, end - from), withoutTags));
      letters += withoutTags;
      from = end + 1;
    }
    benchmark::DoNotOptimize(letters);
  }
}
BENCHMARK(BM_MatchTagsRE2);

// The baseline: the tags of the label's lines as std::wregex found them.
void BM_BaselineStdWregexTags(benchmark::State& state) {
  static const std::wregex pattern(velmora::LetterSpacer::SupportedTagRegexPattersn.begin(),
                                   velmora::LetterSpacer::SupportedTagRegexPattersn.end(),
                                   std::regex::ECMAScript);
  const std::wstring text = bench::Wide(bench::RichLabel500());
  for (auto _ : state) {
    int tags = 0;
    for (std::size_t from = 0; from <= text.size();) {
      const std::size_t end = std::min(text.find(L'\n', from), text.size());
      for (std::wcregex_iterator it(text.data() + from, text.data() + end, pattern), stop;
           it != stop; ++it)
        tags += static_cast<int>(it->length());
      from = end + 1;
    }
    benchmark::DoNotOptimize(tags);
  }
}
BENCHMARK(BM_BaselineStdWregexTags);

// Prints each benchmark as usual, then the pass against the baseline.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.benchmark_name();
      (name.find("Baseline") != std::string::npos    ? baseline_
       : name.find("MatchTags") != std::string::npos ? matching_
                                                     : pass_) = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    if (baseline_ > 0)
      std::printf(
          "letter-spacing pass: %.2f us, %.2fx its baseline (%.2f us of std::wregex); "
          "matching a new text's tags with RE2: %.2f us, %.2fx\n",
          pass_ / 1000, pass_ / baseline_, baseline_ / 1000, matching_ / 1000,
          matching_ / baseline_);
  }

 private:
  double pass_ = 0, matching_ = 0, baseline_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
