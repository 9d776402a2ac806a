#pragma once
// Letter spacing of a text label, as a mesh effect: each rebuild of the label's mesh moves every
// character's quad sideways by `m_spacing` hundredths of the font size per letter before it in
// its line. Lines are the label's own (line breaks and word wrapping alike); the alignment picks
// the point that stays (left: the first letter, centre: the middle, right: the last letter).
// With `useRichText` on a rich label, the tags below neither move nor count as letters.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/MeshEffect.h"

namespace velmora {

class LetterSpacer : public engine::Behaviour<LetterSpacer, engine::BaseMeshEffect> {
 public:
  // "Pattersn" is the constant's name wherever the app's code refers to it: keep the spelling.
  static constexpr std::wstring_view SupportedTagRegexPattersn =
      L"<b>|</b>|<i>|</i>|<size=.*?>|</size>|<color=.*?>|</color>|<material=.*?>|</material>";

  bool useRichText = false;

  float spacing() const { return m_spacing; }
  // A new value rebuilds the label's mesh.
  void spacing(float value);

  void ModifyMesh(engine::VertexList& mesh) override;
  // Moves the quads of `verts` (the label's mesh, six vertices per character) in place.
  void ModifyVertices(engine::VertexList& verts);

  struct TagMatch {
    int position;  // in characters, from the start of the line
    int length;
    bool operator==(const TagMatch&) const = default;
  };
  // The tags of one line of UTF-8 (no "\n" in it), in order, at character positions, matched as
  // ECMAScript matches the pattern in the line's characters (as the text layout reads them).
  static std::vector<TagMatch> GetRegexMatchedTagCollection(std::string_view line,
                                                            int& lineLengthWithoutTags);

 private:
  // Appends the tags of `line` (well-formed UTF-8 holding no line terminator) to `matches`;
  // returns how many characters they hold.
  static int MatchTags(std::string_view line, std::vector<TagMatch>& matches);

  float m_spacing = 0;  // hundredths of the label's font size
  // The tags of the text last matched (with its line starts): every line's in order, and where
  // each line's end in m_tags with how many characters they hold. Kept from pass to pass, so a
  // pass allocates nothing once they have grown.
  struct LineTags {
    std::size_t end;
    int characters;
  };
  bool m_tagsKnown = false;
  std::string m_taggedText;
  std::vector<int> m_taggedLines;
  std::vector<TagMatch> m_tags;
  std::vector<LineTags> m_lineTags;
  std::string m_forRE2;  // a line as RE2 must read it, when it cannot read it in place
};

}  // namespace velmora
