// What the renderer is handed: the screen's quads in drawing order, placed, turned and tinted.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::DrawList;
using engine::DrawVertex;

constexpr const char* kLayout = R"({
  "objects": [{"name": "Canvas", "stretch": true, "children": [
    {"name": "Back", "size": [540, 960], "components": [{"type": "Image", "color": "#102030FF"}]},
    {"name": "Bar", "pos": [100, 50], "size": [100, 20], "rotation": 90,
     "components": [{"type": "Image", "color": "#FF000080"}]},
    {"name": "Pill", "pos": [0, -200], "size": [200, 60],
     "components": [{"type": "Image", "color": "#3A2D66FF", "cornerRadius": 30,
                     "outlineWidth": 2, "outlineColor": "#E9C46AFF"},
                    {"type": "Button"}]},
    {"name": "Label", "pos": [0, 300], "size": [300, 80], "pivot": [0, 0],
     "components": [{"type": "Text", "text": "İ", "fontSize": 40, "color": "#F5EBD7FF",
                     "shadowColor": "#000000FF", "shadowOffset": [3, -3]}]},
    {"name": "Hidden", "active": false, "size": [10, 10], "components": [{"type": "Image"}]}
  ]}]
})";

class DrawListTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(h.Load(kLayout), ""); }

  static std::string Name(const engine::Color& c) {
    char name[16];
    std::snprintf(name, sizeof name, "%02X%02X%02X", static_cast<int>(c.r * 255 + 0.5f),
                  static_cast<int>(c.g * 255 + 0.5f), static_cast<int>(c.b * 255 + 0.5f));
    return name;
  }
  // The rects in drawing order, each named by its colour (r, g, b as bytes); a rect may be cut
  // into several quads of one colour.
  std::vector<std::string> Order() {
    list.Build(*h.scene);
    std::vector<std::string> order;
    for (std::size_t i = 0; i < list.vertices.size(); i += 6)
      if (order.empty() || order.back() != Name(list.vertices[i].color))
        order.push_back(Name(list.vertices[i].color));
    return order;
  }
  // The vertices of the rect drawn in `colour`.
  std::vector<DrawVertex> Of(const std::string& colour) {
    std::vector<DrawVertex> found;
    for (const DrawVertex& v : list.vertices)
      if (Name(v.color) == colour) found.push_back(v);
    return found;
  }
  static void Bounds(const std::vector<DrawVertex>& vertices, engine::Vec2& min,
                     engine::Vec2& max) {
    min = max = vertices.at(0).position;
    for (const DrawVertex& v : vertices) {
      min = {std::min(min.x, v.position.x), std::min(min.y, v.position.y)};
      max = {std::max(max.x, v.position.x), std::max(max.y, v.position.y)};
    }
  }

  testing_support::Harness h;
  DrawList list;
};

// A background that covers keeps its picture's shape on a window of another shape: it shows the
// middle of the picture, cut where the window is narrower, never stretched.
TEST(DrawListCover, ABackgroundThatCoversShowsTheMiddleOfItsPictureUnstretched) {
  struct Window {
    engine::Vec2 size;
    engine::Vec2 uvMin, uvMax;
  };
  for (const Window& w :
       {Window{{540, 960}, {0, 0}, {1, 1}}, Window{{1706.67f, 960}, {0, 0.3418f}, {1, 0.6582f}},
        Window{{540, 1168.7f}, {0.0893f, 0}, {0.9107f, 1}}}) {
    testing_support::Harness h;
    ASSERT_EQ(h.Load(R"({"objects": [{"name": "Sky", "bleed": true, "components": [
      {"type": "Image", "sprite": "images/background.png", "cover": true}]}]})"),
              "");
    engine::Screen::window = w.size;
    DrawList list;
    list.Build(*h.scene);
    engine::Vec2 min{9, 9}, max{-9, -9};
    for (const DrawVertex& v : list.vertices) {
      min = {std::min(min.x, v.uv.x), std::min(min.y, v.uv.y)};
      max = {std::max(max.x, v.uv.x), std::max(max.y, v.uv.y)};
    }
    engine::Screen::window = engine::Screen::size;
    EXPECT_NEAR(min.x, w.uvMin.x, 1e-3) << w.size.x << "x" << w.size.y;
    EXPECT_NEAR(min.y, w.uvMin.y, 1e-3) << w.size.x << "x" << w.size.y;
    EXPECT_NEAR(max.x, w.uvMax.x, 1e-3) << w.size.x << "x" << w.size.y;
    EXPECT_NEAR(max.y, w.uvMax.y, 1e-3) << w.size.x << "x" << w.size.y;
  }
}

TEST_F(DrawListTest, HierarchyOrderWithOutlinesAndShadowsBehindAndHiddenObjectsLeftOut) {
  EXPECT_EQ(Order(),
            (std::vector<std::string>{"102030", "FF0000", "E9C46A", "3A2D66", "000000", "F5EBD7"}));
  // A child moved to first sibling is drawn behind the others.
  h.Find("Label").SetAsFirstSibling();
  EXPECT_EQ(Order().front(), "000000");
}

TEST_F(DrawListTest, QuadsArePlacedTurnedRoundedAndTinted) {
  Order();
  engine::Vec2 min, max;
  // Bar: 100x20 turned upright about its centre at (100, 50).
  const auto bar = Of("FF0000");
  Bounds(bar, min, max);
  EXPECT_NEAR(max.x - min.x, 20, 1e-3);
  EXPECT_NEAR(max.y - min.y, 100, 1e-3);
  EXPECT_NEAR((min.x + max.x) / 2, 100, 1e-3);
  EXPECT_NEAR(bar[0].color.a, 128 / 255.0f, 1e-3);
  // The outline is two units larger on every side and keeps the corners concentric.
  const auto outline = Of("E9C46A"), face = Of("3A2D66");
  Bounds(outline, min, max);
  EXPECT_NEAR(max.x - min.x, 204, 1e-3);
  EXPECT_NEAR(outline[0].radius, 32, 1e-3);
  Bounds(face, min, max);
  EXPECT_NEAR(max.x - min.x, 200, 1e-3);
  EXPECT_NEAR(face[0].radius, 30, 1e-3);
  // The label's pivot is its bottom-left corner; its text is still centred in the rect.
  Bounds(Of("F5EBD7"), min, max);
  EXPECT_NEAR((min.x + max.x) / 2, 150, 3);
  EXPECT_GT(min.y, 300);
  EXPECT_LT(max.y, 380);
  // The shadow is the same letters, offset.
  engine::Vec2 shadowMin, shadowMax;
  Bounds(Of("000000"), shadowMin, shadowMax);
  EXPECT_NEAR(shadowMin.x - min.x, 3, 1e-3);
  EXPECT_NEAR(shadowMax.y - max.y, -3, 1e-3);
}

TEST_F(DrawListTest, CrossFadeAndPressedLookMultiplyTheColour) {
  h.Get<engine::Text>("Label").CrossFadeAlpha(0.25f, 0, false);
  h.Get<engine::Button>("Pill").pressed = true;
  Order();
  EXPECT_NEAR(Of("F5EBD7").at(0).color.a, 0.25f, 1e-4);
  EXPECT_NEAR(Of("000000").at(0).color.a, 0.25f, 1e-4);
  EXPECT_FALSE(Of("2D2350").empty()) << "0x3A2D66 darkened to 78%";
  h.Get<engine::Button>("Pill").SetInteractable(false);
  h.Get<engine::Button>("Pill").pressed = false;
  Order();
  // Greyed, still opaque, so that its label keeps its contrast.
  const engine::Color grey = engine::Unusable(engine::Color::FromBytes(0x3A, 0x2D, 0x66));
  ASSERT_FALSE(Of(Name(grey)).empty());
  EXPECT_NEAR(Of(Name(grey))[0].color.a, 1, 1e-4);
}

}  // namespace

// A scroll view's rows show only inside its rect: a row across its edge is cut there, with its
// texture coordinates cut to match, and one wholly outside is not drawn at all.
TEST(DrawListClip, AListCutsItsRowsAtItsEdges) {
  testing_support::Harness h;
  ASSERT_EQ(h.Load(R"({"objects": [{"name": "Canvas", "stretch": true, "children": [
    {"name": "List", "size": [200, 100], "components": [{"type": "ScrollView",
       "content": "/Canvas/List/Rows"}], "children": [
      {"name": "Rows", "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
       "size": [0, 300], "children": [
        {"name": "Across", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "pos": [0, 25], "size": [100, 100],
         "components": [{"type": "Image", "color": "#FF0000FF", "sprite": "images/logo.png"}]},
        {"name": "Below", "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
         "pos": [0, -250], "size": [100, 40],
         "components": [{"type": "Image", "color": "#00FF00FF"}]}]}]}]}]})"),
            "");
  DrawList list;
  list.Build(*h.scene);
  // "Across" stands from 25 above the list's top edge (y = 50) to 75 below it.
  std::vector<DrawVertex> across;
  for (const DrawVertex& v : list.vertices) {
    EXPECT_NE(v.color.g, 1) << "a row wholly below the list is drawn";
    if (v.color.r == 1) across.push_back(v);
  }
  ASSERT_EQ(across.size(), 6u);
  float top = -1e9f, minV = 1;
  for (const DrawVertex& v : across) {
    top = std::max(top, v.position.y);
    minV = std::min(minV, v.uv.y);
  }
  EXPECT_FLOAT_EQ(top, 50);
  EXPECT_NEAR(minV, 0.25f, 1e-5) << "the picture's top quarter is cut with the rect";
}
