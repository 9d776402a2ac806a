#pragma once
// Line layout and mesh of a text label: a pure function of (font family, settings, text).
//
// The mesh has one quad per character of the text, in text order: every codepoint, including
// spaces, line breaks and the characters of rich-text tags, gets six vertices (two triangles)
//   top-left, top-right, bottom-right,  bottom-right, bottom-left, top-left
// so that mesh effects can find a character's quad by its index. Spaces, line breaks and other
// control characters have zero-size quads; a tag character's quad is zero-size and fully
// transparent. Invisible quads sit at the pen position on the baseline where the character
// stands. When vertical truncation cuts lines off, the mesh ends with the last line that fits:
// there are fewer quads than characters.
//
// Positions are layout units (1 unit = 1 pixel of font size) relative to the centre of the
// label's rect, y up. uv address the family's glyph atlas. Colours come from the settings or the
// colour tags; the renderer multiplies in the graphic's own colour and cross-fade alpha.
//
// Lines: a "\n" ends a line; with word wrap a line that would overflow the rect's width breaks
// after its last space (the space stays at the end of the line and does not count towards its
// width for alignment) or, when the line has no space, inside the word. Alignment is per line
// horizontally and for the block of lines vertically.

#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/Font.h"
#include "engine/ui/UIVertex.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

enum class VerticalOverflow {
  Truncate,  // lines that do not fit the rect's height are dropped, with their quads
  Overflow,  // every line is laid out, past the rect if need be
};

struct TextSettings {
  int fontSize = 14;
  Vec2 size{160, 30};  // the label rect's width and height
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool richText = true;
  bool wordWrap = true;
  VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;
  float lineSpacing = 1;  // multiplies the font's line height
  Color color;
  friend bool operator==(const TextSettings&, const TextSettings&) = default;
};

struct TextLayout {
  // Index, in characters (codepoints), of the first character of each line that is laid out.
  std::vector<int> lineStarts;
  VertexList vertices;
};

// Lays out `text` (UTF-8; invalid bytes read as U+FFFD, one character each).
TextLayout LayoutText(const FontFamily& family, const TextSettings& settings,
                      std::string_view text);
// The same into `out`, reusing its storage: a label that relayouts keeps its buffers.
void LayoutText(const FontFamily& family, const TextSettings& settings, std::string_view text,
                TextLayout& out);

// The size the text asks for: the width of its widest line without wrapping, and the height of
// all its lines wrapped as the settings say, untruncated.
Vec2 PreferredTextSize(const FontFamily& family, const TextSettings& settings,
                       std::string_view text);

}  // namespace engine
