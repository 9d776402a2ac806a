#pragma once
// A text label: UTF-8 text with optional rich-text tags, laid out in its rect with the shared font
// family. The layout and the mesh are built on demand and kept until the text, the settings or
// the rect change, so drawing an unchanged label costs nothing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine {

class Text : public Behaviour<Text, Graphic> {
 public:
  const std::string& GetText() const { return text_; }
  void SetText(std::string_view text);

  int fontSize = 32;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool richText = true;
  bool wordWrap = true;
  VerticalOverflow verticalOverflow = VerticalOverflow::Overflow;
  float lineSpacing = 1;
  // Shrinks the type (down to minSize) until the text fits the rect's height.
  bool bestFit = false;
  int minSize = 10;
  // A screen reader announces its text whenever it changes (a live region): a count, an answer.
  bool announce = false;
  // A drop shadow drawn under the letters (transparent = none), offset in layout units.
  Color shadowColor{0, 0, 0, 0};
  Vec2 shadowOffset{2, -2};

  // The layout of the current text and settings (laid out now if anything changed).
  const TextLayout& Layout();
  // Start index, in characters, of each line of the last layout.
  const std::vector<int>& LineStarts() { return Layout().lineStarts; }
  // The size the text asks for at the rect's width: its widest line, and all its lines wrapped
  // (PreferredTextSize); zero without a font.
  Vec2 PreferredSize() const;
  // The layout's vertices after every mesh effect on this object.
  const VertexList& Mesh();

 private:
  TextSettings CurrentSettings() const;
  int FittingFontSize(const FontFamily& family, TextSettings settings) const;

  std::string text_;
  std::string laidOutText_;
  TextSettings requestedSettings_;
  bool laidOut_ = false;
  TextLayout layout_;
  VertexList mesh_;
};

// The font family of every label; loaded on first use from the assets' fonts folder.
const FontFamily* DefaultFontFamily();

}  // namespace engine
