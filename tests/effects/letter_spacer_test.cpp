// Letter spacing on meshes from the real text layout (DejaVu Sans at 40 px, m_spacing 10, so each
// letter moves d = 4 more than the one before it): alignment, rich-text tags, line breaks, word
// wrapping, truncated labels, and when the mesh is rebuilt.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "effects/LetterSpacer.h"
#include "engine/ui/Text.h"

namespace velmora {
namespace {

using engine::TextAnchor;

// Measures how far a letter spacer moves each letter by comparing a label's vertices before and
// after. Most tests take the untouched vertices from Layout(), run ModifyVertices on a copy and
// let Offsets turn the pair into one sideways move per quad. Mesh() is used where the point is
// when the label applies the effect by itself. The fixture loads this layout afresh for each test,
// with Logo as an object that has a spacer but no Text.
constexpr const char* kLayout = R"({"objects": [
  {"name": "Label", "size": [1000, 400], "components": [
    {"type": "Text", "text": "abc", "fontSize": 40, "alignment": "UpperLeft"},
    {"type": "LetterSpacer", "useRichText": true, "m_spacing": 10}]},
  {"name": "Logo", "components": [{"type": "Image"}, {"type": "LetterSpacer", "m_spacing": 10}]}]})";

class LetterSpacerTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(app.Load(kLayout), ""); }

  engine::Text& label() { return app.Get<engine::Text>("Label"); }
  LetterSpacer& spacer() { return app.Get<LetterSpacer>("Label"); }

  // The sideways move of each quad of `after` from `before`, checking that a quad moves as one
  // and that nothing but x changes.
  static std::vector<float> Offsets(const engine::VertexList& before,
                                    const engine::VertexList& after) {
    EXPECT_EQ(before.size(), after.size());
    std::vector<float> offsets;
    for (std::size_t v = 0; v < before.size() && v < after.size(); ++v) {
      engine::UIVertex moved = after[v];
      const float dx = moved.position.x - before[v].position.x;
      // A quad is six vertices, and its first one sets the move the other five must share.
      if (v % 6 == 0) offsets.push_back(dx);
      EXPECT_NEAR(dx, offsets.back(), 1e-3) << "vertex " << v;
      // With x put back, comparing the whole vertex shows that nothing else changed. This must
      // come after dx is taken.
      moved.position.x = before[v].position.x;
      EXPECT_EQ(moved, before[v]) << "vertex " << v;
    }
    return offsets;
  }

  testing_support::Harness app;
};

void ExpectOffsets(const std::vector<float>& actual, const std::vector<float>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (std::size_t q = 0; q < actual.size(); ++q)
    EXPECT_NEAR(actual[q], expected[q], 1e-3) << "quad " << q;
}

TEST_F(LetterSpacerTest, MovesEachQuadByItsPlaceInItsLine) {
  struct Case {
    const char* name;
    std::string text;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float width = 1000;  // digits are 25.4 units wide, a space 12.7
    bool useRichText = true;
    bool labelRich = true;
    float spacing = 10;
    // Line widths explain the wraps: "00 00" takes 4 * 25.4 + 12.7 = 114.3 and fits 130, while a
    // space and two more digits do not; at 120 four digits take 101.6 and a fifth would make 127.
    std::vector<int> lineStarts = {0};
    std::vector<float> offsets;
  };
  // Letter i of the n letters in a line moves by 4 * i from the left, 4 * (i - (n - 1)) from the
  // right and the mean of both when centred, so five letters give -8, -4, 0, 4, 8. Tag characters
  // keep their quads but get 0 and are not counted. The last character before a later line start
  // gets 0 too, whether newline, space or digit.
  const std::vector<Case> cases = {
      {.name = "left", .text = "abc", .offsets = {0, 4, 8}},
      {.name = "centre",
       .text = "abc",
       .alignment = TextAnchor::MiddleCenter,
       .offsets = {-4, 0, 4}},
      {.name = "right", .text = "abc", .alignment = TextAnchor::LowerRight, .offsets = {-8, -4, 0}},
      {.name = "tags skipped", .text = "a<b>b</b>c", .offsets = {0, 0, 0, 0, 4, 0, 0, 0, 0, 8}},
      {.name = "tags as letters",
       .text = "a<b>b</b>c",
       .useRichText = false,
       .offsets = {0, 4, 8, 12, 16, 20, 24, 28, 32, 36}},
      {.name = "label without rich text",
       .text = "a<b>b</b>c",
       .labelRich = false,
       .offsets = {0, 4, 8, 12, 16, 20, 24, 28, 32, 36}},
      {.name = "an unlisted tag is letters",
       .text = "a<u>b",
       .alignment = TextAnchor::UpperCenter,
       .offsets = {-8, -4, 0, 4, 8}},
      {.name = "lazy tags, non-ASCII letters",
       .text = "ç<size=50>ı</size>ğ>",
       .offsets = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0, 8, 12}},
      {.name = "line break", .text = "ab\ncd", .lineStarts = {0, 3}, .offsets = {0, 4, 0, 0, 4}},
      {.name = "wrapped at a space",
       .text = "00 00 00",
       .width = 130,
       .lineStarts = {0, 6},
       .offsets = {0, 4, 8, 12, 16, 0, 0, 4}},
      {.name = "wrapped at a space, centred",
       .text = "00 00 00",
       .alignment = TextAnchor::MiddleCenter,
       .width = 130,
       .lineStarts = {0, 6},
       .offsets = {-8, -4, 0, 4, 8, 0, -2, 2}},
      {.name = "wrapped inside a word",
       .text = "0000000000",
       .width = 120,
       .lineStarts = {0, 4, 8},
       .offsets = {0, 4, 8, 0, 0, 4, 8, 0, 0, 4}},
      {.name = "no spacing",
       .text = "a<b>b</b> c\nde",
       .alignment = TextAnchor::MiddleRight,
       .spacing = 0,
       .lineStarts = {0, 12},
       .offsets = std::vector<float>(14, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Label and spacer are shared by the cases, so each round sets every property a case can vary,
    // or the previous case's values would leak in.
    label().SetText(c.text);
    label().alignment = c.alignment;
    label().richText = c.labelRich;
    app.Find("Label").rect.size = {c.width, 400};
    spacer().useRichText = c.useRichText;
    spacer().spacing(c.spacing);
    // Checks the layout first, since the expected offsets hold only for these lines.
    EXPECT_EQ(label().LineStarts(), c.lineStarts);
    const engine::VertexList before = label().Layout().vertices;
    engine::VertexList after = before;
    spacer().ModifyVertices(after);
    ExpectOffsets(Offsets(before, after), c.offsets);
  }
}

TEST_F(LetterSpacerTest, TagsFoundInAnEarlierPassFollowTheTextAndItsLines) {
  // Each step against a spacer that has seen nothing before: the same text rewrapped, another
  // text with the same line starts, and back.
  const std::vector<std::pair<std::string, float>> steps = {
      {"a<b>00</b> <i>00</i> 00", 1000}, {"a<b>00</b> <i>00</i> 00", 130},
      {"a<i>00</i> <b>00</b> 00", 130},  {"a<i>00<b> 00</b></i> 00", 130},
      {"a<i>00<b> 00</b></i> 00", 1000},
  };
  for (const auto& [text, width] : steps) {
    SCOPED_TRACE(text + " in " + std::to_string(width));
    label().SetText(text);
    app.Find("Label").rect.size = {width, 400};
    const engine::VertexList before = label().Layout().vertices;
    engine::VertexList after = before;
    spacer().ModifyVertices(after);
    // Runs on its own copy of the vertices, with rich text and spacing as in the loaded layout, so
    // a difference points to what the older spacer kept.
    auto* fresh = app.Find("Label").AddComponent<LetterSpacer>();
    fresh->useRichText = true;
    fresh->spacing(10);
    engine::VertexList expected = before;
    fresh->ModifyVertices(expected);
    // Guards against two spacers that agree because neither moved anything.
    EXPECT_NE(expected, before);
    EXPECT_EQ(after, expected);
  }
}

TEST_F(LetterSpacerTest, QuadsBeyondATruncatedMeshStayAndTheRestMove) {
  label().SetText("ab\ncd");
  label().verticalOverflow = engine::VerticalOverflow::Truncate;
  app.Find("Label").rect.size = {1000, 50};  // one line of 46.6
  EXPECT_EQ(label().LineStarts(), std::vector<int>{0});
  const engine::VertexList before = label().Layout().vertices;
  engine::VertexList after = before;
  spacer().ModifyVertices(after);
  // Quads for a, b and the newline; c and d are in the text but have none, and the spacer must not
  // reach for them.
  ExpectOffsets(Offsets(before, after), {0, 4, 0});

  // A list cut inside a quad: the partial quad is left alone.
  engine::VertexList partial(before.begin(), before.begin() + 15);
  // 15 vertices are two whole quads and three more, so vertex 11 is the last of "b" and still
  // moves by 4.
  spacer().ModifyVertices(partial);
  EXPECT_NEAR(partial[11].position.x - before[11].position.x, 4, 1e-3);
  for (std::size_t v = 12; v < 15; ++v) EXPECT_EQ(partial[v], before[v]) << "vertex " << v;
}

TEST_F(LetterSpacerTest, TheLabelsMeshIsRebuiltWhenTheSpacingChangesAndOnlyThen) {
  const engine::VertexList& laidOut = label().Layout().vertices;
  // Mesh() builds with the effect applied and leaves the label no longer dirty, which is the state
  // the next checks start from.
  ExpectOffsets(Offsets(laidOut, label().Mesh()), {0, 4, 8});
  EXPECT_FALSE(label().VerticesDirty());

  spacer().spacing(10);
  EXPECT_FALSE(label().VerticesDirty()) << "the same value";
  spacer().spacing(12.5f);
  EXPECT_TRUE(label().VerticesDirty());
  EXPECT_EQ(spacer().spacing(), 12.5f);
  ExpectOffsets(Offsets(laidOut, label().Mesh()), {0, 5, 10});

  spacer().SetEnabled(false);
  EXPECT_EQ(label().Mesh(), laidOut) << "an inactive effect leaves the mesh as built";
}

TEST_F(LetterSpacerTest, WithoutATextLabelItWarnsAndLeavesTheVertices) {
  engine::VertexList verts = label().Layout().vertices;
  const engine::VertexList before = verts;
  // Hands Logo's spacer the label's vertices, so there is something it could wrongly move.
  app.Get<LetterSpacer>("Logo").ModifyVertices(verts);
  EXPECT_EQ(verts, before);
  EXPECT_EQ(app.Lines(),
            std::vector<std::string>{"t=0.000 log warning: LetterSpacing: Missing Text component"});
}

}  // namespace
}  // namespace velmora
