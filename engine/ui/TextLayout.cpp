#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cstddef>
#include <limits>

#include "engine/core/Utf8.h"
#include "engine/ui/RichText.h"

namespace engine {
namespace {

// Horizontal shift of an italic glyph per unit of height above the baseline (about 11 degrees).
constexpr float kItalicSlant = 0.2f;
// Sums of float advances must not push a word that fits exactly onto the next line, nor a line
// that fits exactly out of the rect.
constexpr float kFitSlack = 0.001f;
constexpr float kUnbounded = std::numeric_limits<float>::infinity();

struct Character {
  const AtlasGlyph* glyph = nullptr;  // null: nothing to draw (a tag or a control character)
  float scale = 0;                    // layout units per atlas pixel
  float advance = 0;
  float size = 0;  // font size in effect
  Color color;
  bool italic = false;
  bool tag = false;
  bool space = false;
  bool newline = false;
};

struct Line {
  int start = 0;
  int end = 0;
  float width = 0;     // advance width that alignment places
  float baseline = 0;  // from the block's top, downwards
  float x = 0;         // left end of the line in the rect
};

// Per-thread working storage, so that a relayout allocates only when a text is longer than any
// laid out before on that thread.
struct Scratch {
  std::vector<Character> characters;
  std::vector<Line> lines;
  RichStyle style;
  float endSize = 0;  // font size in effect after the last character
};

Scratch& ThreadScratch() {
  thread_local Scratch scratch;
  return scratch;
}

void ReadCharacters(const FontFamily& family, const TextSettings& settings, std::string_view text,
                    Scratch& scratch) {
  auto& characters = scratch.characters;
  characters.clear();
  characters.reserve(text.size());
  RichStyle& style = scratch.style;
  style.Reset(settings.fontSize, settings.color);
  const float perAtlasPixel = 1.0f / family.atlas.PixelSize();

  std::size_t tagEnd = 0;  // bytes before this belong to the tag being read
  for (std::size_t pos = 0; pos < text.size();) {
    if (settings.richText && pos >= tagEnd && text[pos] == '<') {
      if (const std::optional<RichTag> tag = ParseRichTag(text.substr(pos))) {
        style.Apply(*tag);
        tagEnd = pos + tag->length;
      }
    }
    Character& c = characters.emplace_back();
    c.tag = pos < tagEnd;
    const char32_t codepoint = engine::DecodeUtf8(text, pos);
    c.size = static_cast<float>(style.Size());
    c.color = style.CurrentColor();
    c.italic = style.Italic();
    if (c.tag) {
      c.color.a = 0;
    } else if (codepoint == U'\n') {
      c.newline = true;
    } else if (codepoint >= 0x20 && !(codepoint >= 0x7F && codepoint < 0xA0)) {
      const int face = style.Bold() ? FontFamily::Bold : FontFamily::Regular;
      c.glyph = &family.atlas.GlyphOrReplacement(face, codepoint);
      c.scale = c.size * perAtlasPixel;
      c.advance = c.glyph->advance * c.scale;
      c.space = codepoint == U' ';
    }
  }
  scratch.endSize = static_cast<float>(style.Size());
}

// Splits the characters into lines at "\n" and, with wrapping, where a line would overflow.
void BreakLines(const std::vector<Character>& characters, bool wrap, float width,
                std::vector<Line>& lines) {
  lines.clear();
  const float limit = width + kFitSlack;
  int start = 0;
  float x = 0;
  int lastSpace = -1;           // in the current line
  float widthBeforeSpaces = 0;  // of the run of spaces that lastSpace ends
  float xAfterSpace = 0;
  bool inSpaces = false;
  const int count = static_cast<int>(characters.size());
  for (int i = 0; i < count; ++i) {
    const Character& c = characters[i];
    if (c.newline) {
      lines.push_back({start, i + 1, x});
      start = i + 1;
      x = 0;
      lastSpace = -1;
      inSpaces = false;
    } else if (c.space) {
      if (!inSpaces) widthBeforeSpaces = x;
      inSpaces = true;
      x += c.advance;
      lastSpace = i;
      xAfterSpace = x;
    } else if (c.advance > 0) {
      inSpaces = false;
      if (wrap && x + c.advance > limit) {
        if (lastSpace >= 0) {
          lines.push_back({start, lastSpace + 1, widthBeforeSpaces});
          start = lastSpace + 1;
          x -= xAfterSpace;
          lastSpace = -1;
        }
        if (x > 0 && x + c.advance > limit) {  // a word longer than the line
          lines.push_back({start, i, x});
          start = i;
          x = 0;
        }
      }
      x += c.advance;
    }
  }
  lines.push_back({start, count, x});
}

// Places the lines' baselines below the block's top and returns how many lines are kept and the
// height of their block. A line is as tall as the largest font size on it.
int StackLines(const Scratch& scratch, const FontMetrics& perPixel, float lineSpacing,
               float maxHeight, std::vector<Line>& lines, float& blockHeight) {
  const auto& characters = scratch.characters;
  float baseline = 0;
  blockHeight = 0;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    Line& line = lines[k];
    float size = 0;
    for (int i = line.start; i < line.end; ++i) {
      if (!characters[i].tag) size = std::max(size, characters[i].size);
    }
    if (size == 0) size = scratch.endSize;
    baseline += k == 0 ? perPixel.ascent * size : perPixel.LineHeight() * size * lineSpacing;
    const float bottom = baseline - perPixel.descent * size;
    if (bottom > maxHeight + kFitSlack) return static_cast<int>(k);
    line.baseline = baseline;
    blockHeight = bottom;
  }
  return static_cast<int>(lines.size());
}

void WriteQuad(UIVertex* v, const Character& c, float pen, float baseline, float invWidth,
               float invHeight) {
  if (!c.glyph) {
    const UIVertex point{{pen, baseline, 0}, c.color, {0, 0}};
    std::fill(v, v + 6, point);
    return;
  }
  const AtlasGlyph& g = *c.glyph;
  const float x0 = pen + g.left * c.scale, x1 = pen + g.right * c.scale;
  const float y0 = baseline + g.bottom * c.scale, y1 = baseline + g.top * c.scale;
  const float slant = c.italic ? kItalicSlant : 0;
  const float topShift = (y1 - baseline) * slant, bottomShift = (y0 - baseline) * slant;
  const float u0 = g.x * invWidth, u1 = (g.x + g.width) * invWidth;
  const float v0 = g.y * invHeight, v1 = (g.y + g.height) * invHeight;
  const UIVertex topLeft{{x0 + topShift, y1, 0}, c.color, {u0, v0}};
  const UIVertex topRight{{x1 + topShift, y1, 0}, c.color, {u1, v0}};
  const UIVertex bottomRight{{x1 + bottomShift, y0, 0}, c.color, {u1, v1}};
  const UIVertex bottomLeft{{x0 + bottomShift, y0, 0}, c.color, {u0, v1}};
  v[0] = topLeft;
  v[1] = topRight;
  v[2] = bottomRight;
  v[3] = bottomRight;
  v[4] = bottomLeft;
  v[5] = topLeft;
}

// 0 left, 1 centre, 2 right; 0 upper, 1 middle, 2 lower.
int Column(TextAnchor anchor) {
  return static_cast<int>(anchor) % 3;
}
int Row(TextAnchor anchor) {
  return static_cast<int>(anchor) / 3;
}

}  // namespace

TextLayout LayoutText(const FontFamily& family, const TextSettings& settings,
                      std::string_view text) {
  TextLayout layout;
  LayoutText(family, settings, text, layout);
  return layout;
}

void LayoutText(const FontFamily& family, const TextSettings& settings, std::string_view text,
                TextLayout& out) {
  Scratch& scratch = ThreadScratch();
  ReadCharacters(family, settings, text, scratch);
  auto& lines = scratch.lines;
  BreakLines(scratch.characters, settings.wordWrap, settings.size.x, lines);
  const bool truncate = settings.verticalOverflow == VerticalOverflow::Truncate;
  float blockHeight = 0;
  const int kept = StackLines(scratch, family.regular.Metrics(1), settings.lineSpacing,
                              truncate ? settings.size.y : kUnbounded, lines, blockHeight);

  const float halfWidth = settings.size.x / 2, halfHeight = settings.size.y / 2;
  const float top = Row(settings.alignment) == 0   ? halfHeight
                    : Row(settings.alignment) == 1 ? blockHeight / 2
                                                   : blockHeight - halfHeight;
  const int column = Column(settings.alignment);
  const int quads = kept == static_cast<int>(lines.size())
                        ? static_cast<int>(scratch.characters.size())
                        : lines[kept].start;
  out.lineStarts.clear();
  out.vertices.resize(static_cast<std::size_t>(quads) * 6);
  UIVertex* vertex = out.vertices.data();
  const float invWidth = 1.0f / family.atlas.Width(), invHeight = 1.0f / family.atlas.Height();
  for (int k = 0; k < kept; ++k) {
    const Line& line = lines[k];
    out.lineStarts.push_back(line.start);
    float pen = column == 0 ? -halfWidth : column == 1 ? -line.width / 2 : halfWidth - line.width;
    const float baseline = top - line.baseline;
    for (int i = line.start; i < line.end; ++i, vertex += 6) {
      const Character& c = scratch.characters[i];
      WriteQuad(vertex, c, pen, baseline, invWidth, invHeight);
      pen += c.advance;
    }
  }
}

Vec2 PreferredTextSize(const FontFamily& family, const TextSettings& settings,
                       std::string_view text) {
  Scratch& scratch = ThreadScratch();
  ReadCharacters(family, settings, text, scratch);
  auto& lines = scratch.lines;
  BreakLines(scratch.characters, false, 0, lines);
  float width = 0;
  for (const Line& line : lines) width = std::max(width, line.width);
  if (settings.wordWrap) BreakLines(scratch.characters, true, settings.size.x, lines);
  float height = 0;
  StackLines(scratch, family.regular.Metrics(1), settings.lineSpacing, kUnbounded, lines, height);
  return {width, height};
}

}  // namespace engine
