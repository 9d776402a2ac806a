#include "effects/LetterSpacer.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>

#include <re2/re2.h>

#include "engine/core/Log.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace velmora {
namespace {

// One codepoint as UTF-8 at `out` (room for four bytes). Returns the end of what it wrote.
char* PutUtf8(char32_t c, char* out) {
  if (c < 0x80) {
    *out++ = static_cast<char>(c);
  } else if (c < 0x800) {
    *out++ = static_cast<char>(0xC0 | c >> 6);
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    *out++ = static_cast<char>(0xE0 | c >> 12);
    *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  } else {
    *out++ = static_cast<char>(0xF0 | c >> 18);
    *out++ = static_cast<char>(0x80 | (c >> 12 & 0x3F));
    *out++ = static_cast<char>(0x80 | (c >> 6 & 0x3F));
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

// ECMAScript's "." stops at each of these; RE2's only at "\n".
bool IsOtherLineTerminator(char32_t c) {
  return c == U'\r' || c == 0x2028 || c == 0x2029;
}

// One character of `text` at `pos` (inside it) as the text layout reads it, and its length in
// bytes; `clean` turns false when RE2 would not read it the same way as a character.
char32_t NextCharacter(std::string_view text, std::size_t pos, std::size_t& length, bool& clean) {
  const auto lead = static_cast<unsigned char>(text[pos]);
  char32_t c = lead;
  if (lead < 0x80) {
    length = 1;
  } else if ((length = engine::ReadUtf8Sequence(text, pos, c)) == 0) {
    length = 1;
    c = engine::kReplacementCharacter;
    clean = false;
  }
  if (IsOtherLineTerminator(c)) clean = false;
  return c;
}

// `line` as RE2 must see it to match what ECMAScript matches in its characters: ill-formed bytes
// as U+FFFD, the other line terminators as "\n" (no tag holds one). Only lines holding either
// need it; the rest are matched where they are.
void ForRE2(std::string_view line, std::string& out) {
  out.resize(line.size() * 3);  // U+FFFD takes three bytes for one
  char* end = out.data();
  for (std::size_t pos = 0; pos < line.size();) {
    char32_t c = engine::DecodeUtf8(line, pos);
    end = PutUtf8(IsOtherLineTerminator(c) ? U'\n' : c, end);
  }
  out.resize(static_cast<std::size_t>(end - out.data()));
}

// The tag pattern, compiled once, in UTF-8.
const RE2& TagPattern() {
  static const RE2 pattern([] {
    std::string utf8;
    char buffer[4];
    for (const wchar_t c : LetterSpacer::SupportedTagRegexPattersn)
      utf8.append(buffer, PutUtf8(static_cast<char32_t>(c), buffer));
    return utf8;
  }());
  return pattern;
}

float AlignmentFactor(engine::TextAnchor alignment) {
  switch (alignment) {
    case engine::TextAnchor::UpperLeft:
    case engine::TextAnchor::MiddleLeft:
    case engine::TextAnchor::LowerLeft:
      return 0;
    case engine::TextAnchor::UpperCenter:
    case engine::TextAnchor::MiddleCenter:
    case engine::TextAnchor::LowerCenter:
      return 0.5f;
    case engine::TextAnchor::UpperRight:
    case engine::TextAnchor::MiddleRight:
    case engine::TextAnchor::LowerRight:
      return 1;
  }
  return 0;
}

}  // namespace

void LetterSpacer::spacing(float value) {
  if (value == m_spacing) return;
  m_spacing = value;
  if (engine::Graphic* graphic = GetGraphic()) graphic->SetVerticesDirty();
}

void LetterSpacer::ModifyMesh(engine::VertexList& mesh) {
  if (!IsActiveAndEnabled()) return;
  engine::VertexList verts = mesh;
  ModifyVertices(verts);
  mesh = std::move(verts);
}

void LetterSpacer::ModifyVertices(engine::VertexList& verts) {
  if (!IsActiveAndEnabled()) return;
  engine::Text* label = GetComponent<engine::Text>();
  if (!label) {
    engine::LogWarning("LetterSpacing: Missing Text component");
    return;
  }

  const std::string_view text = label->GetText();
  const std::vector<int>& lineStarts = label->LineStarts();
  const float d = m_spacing * static_cast<float>(label->fontSize) / 100;
  const float a = AlignmentFactor(label->alignment);
  const bool rich = useRichText && label->richText;

  // The tags found in the last pass are still right while the text and its lines are the same:
  // a new spacing, colour or alignment rebuilds the mesh without matching again.
  const bool tagsKnown = rich && m_tagsKnown && text == m_taggedText && lineStarts == m_taggedLines;
  if (rich && !tagsKnown) {
    m_tagsKnown = false;
    m_tags.clear();
    m_lineTags.clear();
  }

  std::size_t q = 0;     // quad index, over the whole text: one quad per character
  std::size_t line = 0;  // line index, over the whole text
  // Moves the quads of one line (`characters` long, no break in it); false once the mesh ends.
  auto spaceLine = [&](std::string_view lineText, int characters, bool clean) {
    if (rich && !tagsKnown) {
      if (!clean) ForRE2(lineText, m_forRE2);
      const int tagCharacters = MatchTags(clean ? lineText : std::string_view(m_forRE2), m_tags);
      m_lineTags.push_back({m_tags.size(), tagCharacters});
    }
    auto pendingTag = m_tags.begin(), tagsEnd = m_tags.begin();
    int letters = characters;
    if (rich) {
      pendingTag += static_cast<std::ptrdiff_t>(line == 0 ? 0 : m_lineTags[line - 1].end);
      tagsEnd += static_cast<std::ptrdiff_t>(m_lineTags[line].end);
      letters -= m_lineTags[line].characters;
    }
    ++line;
    const float shift = a * (d * static_cast<float>(letters - 1));
    int p = 0;  // letter position in the line; tags do not count
    for (int i = 0; i < characters; ++i) {
      if (pendingTag != tagsEnd && pendingTag->position == i) {
        q += static_cast<std::size_t>(pendingTag->length);
        i = pendingTag->position + pendingTag->length - 1;
        ++pendingTag;
        continue;
      }
      // A label cut off by its bounds has fewer quads than characters: the rest stay put.
      if (q * 6 + 6 > verts.size()) return false;
      const float offset = d * static_cast<float>(p) - shift;
      for (std::size_t v = q * 6; v < q * 6 + 6; ++v) verts[v].position.x += offset;
      ++q;
      ++p;
    }
    return true;
  };

  // A line ends at a "\n" and, for each later line of the layout (from a "\n" or from wrapping),
  // at the character just before its start (the wrapping space, the line break itself, or the
  // last letter of a word broken by the wrapping). The quad of that character stays put.
  std::size_t nextLine = 1;
  // The next such character at or after `character` (-1: none).
  auto nextBreak = [&](int character) {
    while (nextLine < lineStarts.size() && lineStarts[nextLine] - 1 < character) ++nextLine;
    return nextLine < lineStarts.size() ? lineStarts[nextLine] - 1 : -1;
  };
  int breakAt = nextBreak(0);
  std::size_t lineBegin = 0;
  int lineCharacters = 0;
  bool clean = true;
  int character = 0;
  for (std::size_t pos = 0, length = 0;; pos += length, ++character) {
    if (pos == text.size()) {
      spaceLine(text.substr(lineBegin), lineCharacters, clean);
      if (rich && !tagsKnown) {
        m_taggedText = text;
        m_taggedLines = lineStarts;
        m_tagsKnown = true;
      }
      return;
    }
    bool cleanCharacter = true;
    const char32_t c = NextCharacter(text, pos, length, cleanCharacter);
    if (c != U'\n' && character != breakAt) {
      clean = clean && cleanCharacter;
      ++lineCharacters;
      continue;
    }
    if (!spaceLine(text.substr(lineBegin, pos - lineBegin), lineCharacters, clean)) return;
    ++q;
    lineBegin = pos + length;
    lineCharacters = 0;
    breakAt = nextBreak(character + 1);
    clean = true;
  }
}

int LetterSpacer::MatchTags(std::string_view line, std::vector<TagMatch>& matches) {
  const RE2& pattern = TagPattern();
  // Every tag begins with the same byte ("<"): RE2 then needs to try only where that byte is, and
  // an anchored match there is cheaper than a search that must also find where a match begins.
  static const int firstByte = [&] {
    std::string min, max;
    return pattern.PossibleMatchRange(&min, &max, 1) && !min.empty() && !max.empty() &&
                   min[0] == max[0]
               ? static_cast<unsigned char>(min[0])
               : -1;
  }();
  const re2::StringPiece text(line.data(), line.size());
  int tagCharacters = 0;
  // Byte offsets to character indices, counting lead bytes from the last match on (the line is
  // well-formed UTF-8 here).
  std::size_t countedTo = 0;
  int character = 0;
  auto characterAt = [&](std::size_t byte) {
    for (; countedTo < byte; ++countedTo)
      character += (static_cast<unsigned char>(line[countedTo]) & 0xC0) != 0x80;
    return character;
  };
  re2::StringPiece match;
  for (std::size_t from = 0; from < line.size();) {
    if (firstByte >= 0) {
      // A byte search: no terminator is looked for.
      const void* next =
          std::memchr(line.data() + from, firstByte,
                      line.size() - from);  // NOLINT(bugprone-not-null-terminated-result)
      if (!next) break;
      from = static_cast<std::size_t>(static_cast<const char*>(next) - line.data());
      if (!pattern.Match(text, from, line.size(), RE2::ANCHOR_START, &match, 1)) {
        ++from;
        continue;
      }
    } else if (!pattern.Match(text, from, line.size(), RE2::UNANCHORED, &match, 1)) {
      break;
    }
    const auto begin = static_cast<std::size_t>(match.data() - line.data());
    const int position = characterAt(begin);
    const int length = characterAt(begin + match.size()) - position;
    matches.push_back({position, length});
    tagCharacters += length;
    from = begin + std::max<std::size_t>(match.size(), 1);
  }
  return tagCharacters;
}

std::vector<LetterSpacer::TagMatch> LetterSpacer::GetRegexMatchedTagCollection(
    std::string_view line, int& lineLengthWithoutTags) {
  int characters = 0;
  bool clean = true;
  for (std::size_t pos = 0, length = 0; pos < line.size(); pos += length, ++characters)
    NextCharacter(line, pos, length, clean);
  std::string forRE2;
  if (!clean) ForRE2(line, forRE2);
  std::vector<TagMatch> matches;
  lineLengthWithoutTags = characters - MatchTags(clean ? line : std::string_view(forRE2), matches);
  return matches;
}

}  // namespace velmora
