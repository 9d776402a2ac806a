// The letter spacer's pass over a label's mesh, for any text (rich or not, broken UTF-8,
// wrapped or cut off by its rect) and any spacing.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzApp.h"
#include "effects/LetterSpacer.h"
#include "engine/ui/Text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::App app;
  if (size < 8) return 0;
  app.Reset();
  std::string error;
  if (!app.Load(fuzz::kSpacedLabel, error)) __builtin_trap();
  app.scene->Activate();
  engine::Object& label = *app.scene->FindAllByName("Label").at(0);
  auto& text = *label.GetComponent<engine::Text>();
  auto& spacer = *label.GetComponent<velmora::LetterSpacer>();
  float spacing = 0;
  std::memcpy(&spacing, data, sizeof spacing);
  if (spacing != spacing) spacing = 0;  // NaN
  spacer.spacing(spacing);
  spacer.useRichText = data[4] & 1;
  text.richText = data[4] & 2;
  text.wordWrap = data[4] & 4;
  text.fontSize = 1 + data[5] % 80;
  text.alignment = static_cast<engine::TextAnchor>(data[6] % 9);
  label.rect.size = {static_cast<float>(data[7]) * 4, static_cast<float>(data[7] % 8) * 30};
  text.SetText(std::string_view(reinterpret_cast<const char*>(data + 8), size - 8));
  text.Mesh();  // the layout with the spacer's pass, as drawing builds it
  engine::VertexList mesh = text.Layout().vertices;
  spacer.ModifyVertices(mesh);
  return 0;
}
