// Taps and drags as the window backend delivers them, on a small layout in the headless harness.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Vec2;

// A and B overlap (B is the later sibling, so drawn on top); C is not usable and lies over D; R
// is a long bar turned upright; H is hidden; P is a picture over the left half of E, whose label
// covers all of it.
constexpr const char* kLayout = R"({
  "objects": [{"name": "Canvas", "stretch": true, "children": [
    {"name": "A", "pos": [0, 0], "size": [100, 50],
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "B", "pos": [40, 0], "size": [100, 50],
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "D", "pos": [0, 200], "size": [100, 50],
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "C", "pos": [0, 200], "size": [100, 50],
     "components": [{"type": "Image"}, {"type": "Button", "interactable": false}]},
    {"name": "R", "pos": [0, -200], "size": [200, 20], "rotation": 90,
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "H", "pos": [0, 300], "size": [100, 50], "active": false,
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "E", "pos": [200, 300], "size": [100, 50],
     "components": [{"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "stretch": true, "components": [{"type": "Text"}]}]},
    {"name": "P", "pos": [175, 300], "size": [50, 50], "components": [{"type": "Image"}]},
    {"name": "T", "pos": [0, -400], "size": [60, 40], "components": [{"type": "Toggle"}]},
    {"name": "S", "pos": [0, 400], "size": [200, 20],
     "components": [{"type": "Slider", "minValue": 0, "maxValue": 10}]},
    {"name": "W", "pos": [-200, -300], "size": [60, 30],
     "components": [{"type": "Slider", "wholeNumbers": true, "touchMargin": [50, 10]}]}
  ]}]
})";

// Each test gets its own scene and its own pointer, and hands layout points straight to
// PointerInput, so no window or event queue takes part. What a press did is read back from the
// names in clicks.
class PointerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Load returns the loader's error, empty on success. A failed ASSERT in SetUp also skips the
    // test body, which would otherwise look up controls in a layout that did not load.
    ASSERT_EQ(h.Load(kLayout), "");
    // C and H are wired as well, though neither may click: a wrong click on them is then recorded
    // and fails the comparison. Get throws if a name has no Button, so this list must match the
    // layout.
    for (const char* name : {"A", "B", "C", "D", "R", "H", "E"})
      h.Get<engine::Button>(name).onClick.Add([this, name] { clicks.push_back(name); });
  }
  // Members are destroyed in reverse order, so the pointer goes before the harness that owns the
  // scene it was used on.
  testing_support::Harness h;
  engine::PointerInput pointer;
  std::vector<std::string> clicks;
};

TEST_F(PointerTest, ReleaseOverThePressedControlClicksTheTopmostUsableOne) {
  struct Case {
    const char* what;
    Vec2 down, up;
    std::vector<std::string> clicks;
  };
  // Points are in layout units from the centre, with y upwards. A covers x -50 to 50 and B covers
  // -10 to 90, so -30 is on A alone, 20 on both and 80 on B alone. The turned bar covers x -10 to
  // 10 and y -300 to -100, so (0, -120) hits it and (80, -200) misses. P covers x 150 to 200 of
  // E's 150 to 250.
  const Case cases[] = {
      {"A alone", {-30, 0}, {-30, 0}, {"A"}},
      {"where A and B overlap, B is on top", {20, 0}, {20, 0}, {"B"}},
      {"B alone", {80, 0}, {80, 0}, {"B"}},
      {"released outside", {-30, 0}, {-30, 100}, {}},
      {"released over another button", {-30, 0}, {80, 0}, {}},
      {"a control that is not usable lets the tap through", {0, 200}, {0, 200}, {"D"}},
      {"along the upright bar", {0, -120}, {0, -120}, {"R"}},
      {"where the bar would lie unturned", {80, -200}, {80, -200}, {}},
      {"a hidden button", {0, 300}, {0, 300}, {}},
      {"nothing there", {250, -470}, {250, -470}, {}},
      {"a picture drawn over a control shields it", {170, 300}, {170, 300}, {}},
      {"beside the picture, the control's own label lets it through",
       {230, 300},
       {230, 300},
       {"E"}},
  };
  // One pointer serves all the cases, so a press left behind by one would spoil the next; only the
  // record of clicks is emptied.
  for (const Case& c : cases) {
    clicks.clear();
    pointer.Down(*h.scene, c.down);
    pointer.Up(*h.scene, c.up);
    EXPECT_EQ(clicks, c.clicks) << c.what;
  }
}

TEST_F(PointerTest, PressedLookFollowsThePointerWhileHeld) {
  auto& a = h.Get<engine::Button>("A");
  pointer.Down(*h.scene, {-30, 0});
  EXPECT_TRUE(a.pressed);
  pointer.Move(*h.scene, {-30, 100});
  EXPECT_FALSE(a.pressed);
  // Back on A, and left of B's edge at -10. Leaving the button only suspends the press: coming
  // back restores the look, and the release still clicks once.
  pointer.Move(*h.scene, {-20, 5});
  EXPECT_TRUE(a.pressed);
  pointer.Up(*h.scene, {-20, 5});
  EXPECT_FALSE(a.pressed);
  EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

TEST_F(PointerTest, AButtonHiddenOrRemovedWhileHeldDoesNotClick) {
  pointer.Down(*h.scene, {-30, 0});
  h.Find("A").SetActive(false);
  pointer.Up(*h.scene, {-30, 0});
  // This point is on B alone, and A is already hidden, so no other button could account for a
  // click here.
  pointer.Down(*h.scene, {80, 0});
  engine::Destroy(&h.Find("B"));
  h.Frames(1);
  pointer.Up(*h.scene, {80, 0});
  EXPECT_TRUE(clicks.empty());
}

TEST_F(PointerTest, ToggleTapsAndSliderFollowsTheDrag) {
  auto& toggle = h.Get<engine::Toggle>("T");
  pointer.Down(*h.scene, {0, -400});
  pointer.Up(*h.scene, {0, -400});
  EXPECT_TRUE(toggle.IsOn());

  auto& slider = h.Get<engine::Slider>("S");
  std::vector<float> reported;
  slider.onValueChanged.Add([&](float v) { reported.push_back(v); });
  pointer.Down(*h.scene, {50, 400});    // three quarters along
  pointer.Move(*h.scene, {-50, 460});   // a quarter, off the bar vertically: the drag still counts
  pointer.Move(*h.scene, {-500, 400});  // past the start
  pointer.Up(*h.scene, {-500, 400});
  // The bar runs from -100 to 100 for values 0 to 10: x = 50 gives 150 / 200 * 10 = 7.5, x = -50
  // gives 2.5, and -500 is held at 0. The press itself reports a value, while the release where
  // the last move ended adds none.
  EXPECT_EQ(reported, (std::vector<float>{7.5f, 2.5f, 0}));
}

// A two-position switch flips on a tap anywhere on it or its margin (its words beside it), and a
// press that drags sets it where the drag ends instead.
TEST_F(PointerTest, ASwitchFlipsOnATapOnItOrItsMarginAndFollowsADrag) {
  auto& w = h.Get<engine::Slider>("W");
  struct Case {
    const char* what;
    std::vector<Vec2> path;  // down, moves, up
    float value;
  };
  const Case cases[] = {
      {"a tap on its left half", {{-220, -300}, {-220, -300}}, 1},
      {"a tap on its right half", {{-180, -300}, {-180, -300}}, 0},
      {"a tap in its margin, left of it", {{-270, -300}, {-270, -300}}, 1},
      {"a tap in its margin, below it", {{-200, -322}, {-200, -322}}, 0},
      {"a tap past its margin", {{-290, -300}, {-290, -300}}, 0},
      {"a finger that shakes a little", {{-200, -300}, {-195, -300}, {-195, -300}}, 1},
      {"a drag to the left end", {{-200, -300}, {-240, -300}, {-240, -300}}, 0},
      {"a drag to the right end", {{-220, -300}, {-170, -300}, {-170, -300}}, 1},
  };
  for (const Case& c : cases) {
    pointer.Down(*h.scene, c.path.front());
    for (std::size_t i = 1; i + 1 < c.path.size(); ++i) pointer.Move(*h.scene, c.path[i]);
    pointer.Up(*h.scene, c.path.back());
    EXPECT_EQ(w.Value(), c.value) << c.what;
    h.Wait(0.5);  // each case a tap of its own, not the second of a double tap
  }
}

// Over and Lone draw an image that is no raycast target: a press on Over reaches Under beneath it,
// a press on Lone reaches nothing.
TEST(Pointer, AControlWhoseGraphicIsNoRaycastTargetLetsThePressThrough) {
  testing_support::Harness h;
  ASSERT_EQ(h.Load(R"({"objects": [{"name": "Canvas", "stretch": true, "children": [
    {"name": "Under", "pos": [0, 0], "size": [100, 50],
     "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Over", "pos": [0, 0], "size": [100, 50],
     "components": [{"type": "Image", "raycastTarget": false}, {"type": "Button"}]},
    {"name": "Lone", "pos": [0, 200], "size": [100, 50],
     "components": [{"type": "Image", "raycastTarget": false}, {"type": "Button"}]}]}]})"),
            "");
  std::vector<std::string> clicks;
  for (const char* name : {"Under", "Over", "Lone"})
    h.Get<engine::Button>(name).onClick.Add([&clicks, name] { clicks.push_back(name); });
  engine::PointerInput pointer;
  for (const Vec2 at : {Vec2{0, 0}, Vec2{0, 200}}) {
    pointer.Down(*h.scene, at);
    pointer.Up(*h.scene, at);
  }
  EXPECT_EQ(clicks, std::vector<std::string>{"Under"});
  // Asking the hit test directly shows that nothing is found at Lone, which an absent click alone
  // would not prove.
  EXPECT_EQ(engine::PointerInput::HitTest(*h.scene, {0, 200}), nullptr);
}

}  // namespace
