// Text layout cost: one relayout of a 500-character rich-text label (what a label pays when its
// text or settings change), and loading the font family with its atlas (paid once at start).

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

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

int CountCharacters(const std::string& utf8) {
  int count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// Exactly 500 characters of Turkish and English with every kind of tag, nested.
std::string RichLabel() {
  const std::string piece =
      "<b>Kader</b> sana <i>gülümsüyor</i>; <color=#FFD700FF>şansın</color> açık, "
      "<size=48>İyi</size> günler <color=#80C0FF><b>yakında</b></color>!\nThe stars say "
      "<i>yes</i> — ";
  std::string text;
  while (CountCharacters(text) < 500) text += piece;
  std::size_t end = 0;
  for (int count = 0; end < text.size(); ++end) {
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && count++ == 500) break;
  }
  text.resize(end);
  return text;
}

engine::TextSettings LabelSettings() {
  engine::TextSettings settings;
  settings.fontSize = 36;
  settings.size = {480, 1200};
  settings.alignment = engine::TextAnchor::MiddleCenter;
  return settings;
}

void BM_LayoutRichLabel(benchmark::State& state) {
  const std::string text = RichLabel();
  const engine::TextSettings settings = LabelSettings();
  engine::TextLayout layout;
  for (auto _ : state) {
    engine::LayoutText(Family(), settings, text, layout);
    benchmark::DoNotOptimize(layout.vertices.data());
  }
  state.counters["characters"] = CountCharacters(text);
  state.counters["lines"] = static_cast<double>(layout.lineStarts.size());
  state.counters["quads"] = static_cast<double>(layout.vertices.size() / 6);
}
BENCHMARK(BM_LayoutRichLabel);

// The same into a fresh result each time: the first layout of a label.
void BM_LayoutRichLabelFresh(benchmark::State& state) {
  const std::string text = RichLabel();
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
