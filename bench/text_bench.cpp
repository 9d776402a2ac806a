// Text layout cost: one relayout of a 500-character rich-text label (what a label pays when its
// text or settings change), and loading the font family with its atlas's glyph metrics (paid once
// at start).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

#include "RichLabel.h"
#include "engine/ui/TextLayout.h"

namespace {

const std::string kRegular = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

const engine::FontFamily& Family() {
  static const engine::FontFamily family = [] {
    std::string error;
    std::optional<engine::FontFamily> loaded = engine::FontFamily::Load(kRegular, kBold, error);
    if (!loaded) {
      std::fprintf(stderr, "%s\n", error.c_str());
      std::exit(1);
    }
    return std::move(*loaded);
  }();
  return family;
}

engine::TextSettings LabelSettings() {
  engine::TextSettings settings;
  settings.fontSize = 36;
  settings.size = {480, 1200};
  settings.alignment = engine::TextAnchor::MiddleCenter;
  return settings;
}

void BM_LayoutRichLabel(benchmark::State& state) {
  const std::string text = bench::RichLabel500();
  const engine::TextSettings settings = LabelSettings();
  engine::TextLayout layout;
  for (auto _ : state) {
    engine::LayoutText(Family(), settings, text, layout);
    benchmark::DoNotOptimize(layout.vertices.data());
  }
  state.counters["characters"] = bench::CountCharacters(text);
  state.counters["lines"] = static_cast<double>(layout.lineStarts.size());
  state.counters["quads"] = static_cast<double>(layout.vertices.size() / 6);
}
BENCHMARK(BM_LayoutRichLabel);

// The same into a fresh result each time: the first layout of a label.
void BM_LayoutRichLabelFresh(benchmark::State& state) {
  const std::string text = bench::RichLabel500();
  const engine::TextSettings settings = LabelSettings();
  for (auto _ : state) {
    engine::TextLayout layout = engine::LayoutText(Family(), settings, text);
    benchmark::DoNotOptimize(layout.vertices.data());
  }
}
BENCHMARK(BM_LayoutRichLabelFresh);

void BM_LoadFontFamily(benchmark::State& state) {
  for (auto _ : state) {
    std::string error;
    std::optional<engine::FontFamily> family = engine::FontFamily::Load(kRegular, kBold, error);
    benchmark::DoNotOptimize(family);
  }
}
BENCHMARK(BM_LoadFontFamily)->Unit(benchmark::kMillisecond);

}  // namespace
