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

// Characters are codepoints, one wchar_t each, so that text indices match the mesh's quads.
static_assert(sizeof(wchar_t) == 4, "a wchar_t must hold any codepoint");

// The label's UTF-8 text as characters, counted the way the text layout counts them.
std::wstring Characters(std::string_view utf8) {
  std::wstring out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0; pos < utf8.size();)
    out.push_back(static_cast<wchar_t>(engine::DecodeUtf8(utf8, pos)));
  return out;
}

// One character as UTF-8 at `out` (room for four bytes); anything that is no codepoint becomes
// U+FFFD. Returns the end of what it wrote.
char* PutUtf8(char32_t c, char* out) {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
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

// `text` as UTF-8 into `out`; with `terminatorsAsNewline`, "\r", U+2028 and U+2029 become "\n".
void ToUtf8(std::wstring_view text, bool terminatorsAsNewline, std::string& out) {
  out.resize(text.size() * 4);
  char* end = out.data();
  for (wchar_t w : text) {
    auto c = static_cast<char32_t>(w);
    if (terminatorsAsNewline && (c == U'\r' || c == 0x2028 || c == 0x2029)) c = U'\n';
    end = PutUtf8(c, end);
  }
  out.resize(static_cast<std::size_t>(end - out.data()));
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

  // Every line break of the layout, from a "\n" or from wrapping, becomes a "\n" in place of the
  // character just before the line's start (the wrapping space, the line break itself, or the
  // last letter of a word broken by the wrapping). The first line never needs one.
  std::wstring text = Characters(label->GetText());
  const std::vector<int>& lineStarts = label->LineStarts();
  for (std::size_t k = lineStarts.size(); k-- > 1;) {
    const auto start = static_cast<std::size_t>(lineStarts[k]);
    if (start >= 1 && start <= text.size()) text[start - 1] = L'\n';
  }

  const float d = m_spacing * static_cast<float>(label->fontSize) / 100;
  const float a = AlignmentFactor(label->alignment);
  const bool rich = useRichText && label->richText;

  std::size_t q = 0;  // quad index, over the whole text
  for (std::size_t lineBegin = 0; lineBegin <= text.size();) {
    const std::size_t lineEnd = std::min(text.find(L'\n', lineBegin), text.size());
    const std::wstring_view line = std::wstring_view(text).substr(lineBegin, lineEnd - lineBegin);
    const int lineLength = static_cast<int>(line.size());

    int letters = lineLength;
    std::vector<TagMatch> tags;
    if (rich) tags = GetRegexMatchedTagCollection(line, letters);
    auto pendingTag = tags.begin();

    const float shift = a * (d * static_cast<float>(letters - 1));
    int p = 0;  // letter position in the line; tags do not count
    for (int i = 0; i < lineLength; ++i) {
      if (rich && pendingTag != tags.end() && pendingTag->position == i) {
        q += static_cast<std::size_t>(pendingTag->length);
        i = pendingTag->position + pendingTag->length - 1;
        ++pendingTag;
        continue;
      }
      // A label cut off by its bounds has fewer quads than characters: the rest stay put.
      if (q * 6 + 6 > verts.size()) return;
      const float offset = d * static_cast<float>(p) - shift;
      for (std::size_t v = q * 6; v < q * 6 + 6; ++v) verts[v].position.x += offset;
      ++q;
      ++p;
    }
    // The quad in the place of the line's "\n" is skipped; the last line skips one as well.
    ++q;
    lineBegin = lineEnd + 1;
  }
}

std::vector<LetterSpacer::TagMatch> LetterSpacer::GetRegexMatchedTagCollection(
    std::wstring_view line, int& lineLengthWithoutTags) {
  // RE2 matches UTF-8 in linear time; std::wregex took ten times as long over a long rich label.
  static const RE2 pattern([] {
    std::string utf8;
    ToUtf8(SupportedTagRegexPattersn, false, utf8);
    return utf8;
  }());
  // Every tag begins with the same byte ("<"): RE2 then needs to try only where that byte is, and
  // an anchored match there is cheaper than a search that must also find where a match begins.
  static const int firstByte = [] {
    std::string min, max;
    return pattern.PossibleMatchRange(&min, &max, 1) && !min.empty() && !max.empty() &&
                   min[0] == max[0]
               ? static_cast<unsigned char>(min[0])
               : -1;
  }();
  // The line in UTF-8. ECMAScript's "." stops at every line terminator, RE2's only at "\n", so
  // the others are handed to RE2 as "\n": no tag holds one, and the pattern stays as written.
  thread_local std::string utf8;
  ToUtf8(line, true, utf8);

  std::vector<TagMatch> matches;
  int tagCharacters = 0;
  // Byte offsets to character indices, counting lead bytes from the last match on.
  std::size_t countedTo = 0;
  int character = 0;
  auto characterAt = [&](std::size_t byte) {
    for (; countedTo < byte; ++countedTo)
      character += (static_cast<unsigned char>(utf8[countedTo]) & 0xC0) != 0x80;
    return character;
  };
  re2::StringPiece match;
  for (std::size_t from = 0; from < utf8.size();) {
    if (firstByte >= 0) {
      // A byte search: no terminator is looked for.
      const void* next =
          std::memchr(utf8.data() + from, firstByte,
                      utf8.size() - from);  // NOLINT(bugprone-not-null-terminated-result)
      if (!next) break;
      from = static_cast<std::size_t>(static_cast<const char*>(next) - utf8.data());
      if (!pattern.Match(utf8, from, utf8.size(), RE2::ANCHOR_START, &match, 1)) {
        ++from;
        continue;
      }
    } else if (!pattern.Match(utf8, from, utf8.size(), RE2::UNANCHORED, &match, 1)) {
      break;
    }
    const auto begin = static_cast<std::size_t>(match.data() - utf8.data());
    const int position = characterAt(begin);
    const int length = characterAt(begin + match.size()) - position;
    matches.push_back({position, length});
    tagCharacters += length;
    from = begin + std::max<std::size_t>(match.size(), 1);
  }
  lineLengthWithoutTags = static_cast<int>(line.size()) - tagCharacters;
  return matches;
}

}  // namespace velmora
