#pragma once
// Letter spacing of a text label, as a mesh effect: each rebuild of the label's mesh moves every
// character's quad sideways by `m_spacing` hundredths of the font size per letter before it in
// its line. Lines are the label's own (line breaks and word wrapping alike); the alignment picks
// the point that stays (left: the first letter, centre: the middle, right: the last letter).
// With `useRichText` on a rich label, the tags below neither move nor count as letters.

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
  // The tags of one line (no "\n" in it), in order, matched as ECMAScript would match the pattern.
  static std::vector<TagMatch> GetRegexMatchedTagCollection(std::wstring_view line,
                                                            int& lineLengthWithoutTags);

 private:
  float m_spacing = 0;  // hundredths of the label's font size
};

}  // namespace velmora
