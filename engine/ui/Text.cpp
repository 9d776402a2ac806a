/*
 * Turns a label's text and settings into a layout, then into a mesh altered by the object's mesh
 * effects. Mesh() first calls Layout(), which lays out again only when the text or gathered
 * settings differ from the last ones used, and then marks the vertices dirty so that Mesh()
 * rebuilds. Without a font family the layout is empty and the preferred size zero.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <memory>
#include <optional>

#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/ui/MeshEffect.h"
#include "engine/ui/RectTransform.h"

namespace engine {

const FontFamily* DefaultFontFamily() {
  // Loaded once per context, from the asset root it has when a label first asks.
  const auto& family = Context::Current().Own<std::optional<FontFamily>>([] {
    std::string error;
    auto loaded = FontFamily::Load(Assets::Path("fonts/DejaVuSans.ttf"),
                                   Assets::Path("fonts/DejaVuSans-Bold.ttf"), error);
    if (!loaded) LogError("fonts: " + error);
    return std::make_shared<std::optional<FontFamily>>(std::move(loaded));
  });
  return family ? &*family : nullptr;
}

void Text::SetText(std::string_view text) {
  if (text_ == text) return;
  text_ = text;
  SetVerticesDirty();
}

Vec2 Text::PreferredSize() const {
  const FontFamily* family = DefaultFontFamily();
  return family ? PreferredTextSize(*family, CurrentSettings(), text_) : Vec2{};
}

TextSettings Text::CurrentSettings() const {
  TextSettings s;
  s.fontSize = fontSize;
  s.size = RectSize(GetObject());
  s.alignment = alignment;
  s.richText = richText;
  s.wordWrap = wordWrap;
  s.verticalOverflow = verticalOverflow;
  s.lineSpacing = lineSpacing;
  s.color = {1, 1, 1, 1};
  return s;
}

int Text::FittingFontSize(const FontFamily& family, TextSettings settings) const {
  // The largest size that fits, by bisection: a handful of layouts, only when the text changes.
  int lo = std::min(minSize, fontSize), hi = fontSize;
  while (lo < hi) {
    // Rounding up makes every pass narrow the range: with lo 20 and hi 21 it tries 21, where
    // rounding down would try 20 for ever. If no size fits, the loop ends at the smallest.
    settings.fontSize = (lo + hi + 1) / 2;
    if (PreferredTextSize(family, settings, text_).y <= settings.size.y)
      lo = settings.fontSize;
    else
      hi = settings.fontSize - 1;
  }
  return lo;
}

const TextLayout& Text::Layout() {
  const TextSettings requested = CurrentSettings();
  if (laidOut_ && requested == requestedSettings_ && text_ == laidOutText_) return layout_;
  const FontFamily* family = DefaultFontFamily();
  if (!family) {
    layout_ = {};
    return layout_;
  }
  TextSettings settings = requested;
  if (bestFit) settings.fontSize = FittingFontSize(*family, settings);
  LayoutText(*family, settings, text_, layout_);
  // Keeps the settings from before best fit; the shrunk size would not match CurrentSettings() and
  // would force a new layout on the next call.
  requestedSettings_ = requested;
  laidOutText_ = text_;
  laidOut_ = true;
  SetVerticesDirty();
  return layout_;
}

const VertexList& Text::Mesh() {
  const TextLayout& layout = Layout();
  if (!VerticesDirty()) return mesh_;
  // The effects edit a copy, so a rebuild starts from the plain layout instead of piling onto
  // their earlier result.
  mesh_ = layout.vertices;
  for (BaseMeshEffect* effect : GetObject().GetComponents<BaseMeshEffect>())
    effect->ModifyMesh(mesh_);
  ClearVerticesDirty();
  return mesh_;
}

}  // namespace engine
