#include "effects/LetterSpacer.h"

#include <algorithm>
#include <regex>
#include <string>
#include <utility>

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
    std::wstring_view line, int& lineLengthWithoutTags) const {
  static const std::wregex pattern(SupportedTagRegexPattersn.begin(),
                                   SupportedTagRegexPattersn.end(), std::regex::ECMAScript);
  std::vector<TagMatch> matches;
  int tagCharacters = 0;
  for (std::wcregex_iterator it(line.data(), line.data() + line.size(), pattern), end; it != end;
       ++it) {
    matches.push_back({static_cast<int>(it->position()), static_cast<int>(it->length())});
    tagCharacters += matches.back().length;
  }
  lineLengthWithoutTags = static_cast<int>(line.size()) - tagCharacters;
  return matches;
}

}  // namespace velmora
