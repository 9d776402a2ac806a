// The keyboard focus: reading order across rows, wrapping both ways, Enter and Space pressing,
// the arrows on sliders and toggles, the focus dropped with its panel, and the ring over the
// focused control. Then the same keys on the app's own screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/Object.h"

namespace {

using Outcome = engine::ScenarioRunner::Outcome;
using testing_support::Harness;

// Made in an order other than the reading order: the focus follows the screen, not the file.
constexpr const char* kLayout = R"({"objects": [
  {"name": "Canvas", "stretch": true, "components": [
    {"type": "KeyboardFocus", "ring": "/Canvas/Ring", "ringPadding": 4}], "children": [
    {"name": "Panel", "stretch": true, "children": [
      {"name": "Bottom", "pos": [0, -200], "size": [200, 60], "components": [{"type": "Button"}]},
      {"name": "Right", "pos": [120, 100], "size": [100, 60], "components": [{"type": "Button"}]},
      {"name": "Left", "pos": [-120, 104], "size": [100, 60], "components": [{"type": "Button"}]},
      {"name": "Off", "pos": [0, 0], "size": [100, 60], "components": [
        {"type": "Button", "interactable": false}]},
      {"name": "Volume", "pos": [0, -100], "size": [200, 30], "components": [
        {"type": "Slider", "minValue": 0, "maxValue": 1, "value": 0.5}]},
      {"name": "Lone", "pos": [-100, -300], "size": [100, 60], "components": [{"type": "Toggle"}]},
      {"name": "Group", "pos": [0, -400], "size": [400, 60], "components": [{"type": "ToggleGroup"}],
       "children": [
        {"name": "A", "pos": [-100, 0], "size": [100, 60], "components": [
          {"type": "Toggle", "isOn": true, "group": "/Canvas/Panel/Group"}]},
        {"name": "B", "pos": [100, 0], "size": [100, 60], "components": [
          {"type": "Toggle", "group": "/Canvas/Panel/Group"}]}]}]},
    {"name": "Ring", "active": false}]}]})";

// Loads the layout above anew for each test. The tests drive it with scenario scripts and read
// back what the print focus lines put into the output.
class KeyboardFocusTest : public ::testing::Test {
 protected:
  Harness app;
  // Load returns an empty string on success. A failed ASSERT in SetUp keeps the test body from
  // running on a half-built tree.
  void SetUp() override { ASSERT_EQ(app.Load(kLayout, false), ""); }
  // Keeps the output lines that mention the focus and cuts off what stands before the word, so
  // "t=0.033 focus Left" becomes "focus Left" and the tests need not count frames.
  std::vector<std::string> Focus() const {
    std::vector<std::string> found;
    for (const std::string& line : app.Lines())
      if (line.find(" focus ") != std::string::npos)
        found.push_back(line.substr(line.find("focus")));
    return found;
  }
};

TEST_F(KeyboardFocusTest, TabVisitsTheUsableControlsInReadingOrderAndWraps) {
  // Seven tabs go through the seven usable controls, and two Shift+Tabs then step back from B to A
  // and Lone. The order follows the heights 104, 100, -100, -200, -300 and -400, and within the
  // group it runs from left to right. Off, at height 0, would come before Volume if it counted.
  std::string script = "print focus\n";
  for (int i = 0; i < 7; ++i) script += "key tab\nframes 1\nprint focus\n";
  script += "key shift+tab\nframes 1\nprint focus\nkey shift+tab\nframes 1\nprint focus\n";
  ASSERT_EQ(app.RunScenario(script), Outcome::Ended) << app.out.str();
  // Left sits 4 units higher than Right but in the same row; Off is not usable.
  EXPECT_EQ(Focus(), (std::vector<std::string>{"focus none", "focus Left", "focus Right",
                                               "focus Volume", "focus Bottom", "focus Lone",
                                               "focus A", "focus B", "focus A", "focus Lone"}));
}

TEST_F(KeyboardFocusTest, ShiftTabAndUpFromNothingStartAtTheEnd) {
  // With nothing focused, Shift+Tab enters at the last control, B. Tab then wraps from the last to
  // the first, Up wraps back from the first to the last, and Down wraps forward again.
  ASSERT_EQ(app.RunScenario("key shift+tab\nframes 1\nprint focus\n"
                            "key tab\nframes 1\nprint focus\n"
                            "key up\nframes 1\nprint focus\n"
                            "key down\nframes 1\nprint focus\n"),
            Outcome::Ended);
  EXPECT_EQ(Focus(), (std::vector<std::string>{"focus B", "focus Left", "focus B", "focus Left"}));
}

// Three tabs reach Volume through Left and Right. An arrow moves the slider by 0.1 on its range
// from 0 to 1: one step right gives 0.6, two steps left give 0.4. Up and Down are left for moving
// the focus.
TEST_F(KeyboardFocusTest, ArrowsMoveSlidersAndTogglesAndEnterOrSpacePress) {
  // On the single toggle Lone, Right switches on and Left off, and Left on a toggle already off
  // leaves it off; only Space flips it. In the group, Right on A moves the focus to B and switches
  // B on, which switches A off. Right on B, the last of the group, changes nothing. Enter on A,
  // already on, does not switch it off, so the group keeps one toggle on.
  ASSERT_EQ(app.RunScenario("key tab\nframes 1\nkey tab\nframes 1\nkey tab\nframes 1\n"
                            "expect Volume value 0.5\n"
                            "key right\nframes 1\nexpect Volume value 0.6\n"
                            "key left\nframes 1\nkey left\nframes 1\nexpect Volume value 0.4\n"
                            "key down\nframes 1\nkey down\nframes 1\n"
                            "print focus\n"
                            "key right\nframes 1\nexpect Lone value true\n"
                            "key space\nframes 1\nexpect Lone value false\n"
                            "key left\nframes 1\nexpect Lone value false\n"
                            "key down\nframes 1\nkey right\nframes 1\n"
                            "print focus\nexpect B value true\nexpect A value false\n"
                            "key right\nframes 1\nprint focus\nexpect B value true\n"
                            "key left\nframes 1\nexpect A value true\n"
                            "key enter\nframes 1\nexpect A value true\n"),
            Outcome::Ended)
      << app.out.str();
  // Printed after the two Downs, after Right on A, and after Right on B, where the focus stays
  // put.
  EXPECT_EQ(Focus(), (std::vector<std::string>{"focus Lone", "focus B", "focus B"}));
}

TEST_F(KeyboardFocusTest, TheRingCoversTheFocusedControlAndLeavesWithIt) {
  // Ring is inactive in the layout, and a frame without focus leaves it so. The first frame after
  // Tab switches it on.
  ASSERT_EQ(app.RunScenario("frames 1\nexpect Ring active false\n"
                            "key tab\nframes 1\nexpect Ring active true\n"),
            Outcome::Ended);
  engine::Object& ring = app.Find("Ring");
  // Tab lands on Left, at (-120, 104) with size 100 by 60. Panel stretches over the canvas, so the
  // same numbers hold for the ring, which is the canvas's own child. The ringPadding of 4 on each
  // side adds 8 to both lengths: 108 by 68.
  EXPECT_FLOAT_EQ(ring.localPosition.x, -120);
  EXPECT_FLOAT_EQ(ring.localPosition.y, 104);
  EXPECT_FLOAT_EQ(ring.rect.size.x, 108);
  EXPECT_FLOAT_EQ(ring.rect.size.y, 68);
  // Only the parent is switched off, not the focused control itself. The ring is checked after one
  // more frame, in which the focus notices the change.
  app.Find("Panel").SetActive(false);
  app.Frames(1);
  EXPECT_FALSE(ring.ActiveSelf());
  app.Find("Panel").SetActive(true);
  app.Clear();
  // No frame runs between the panel's return and this print: the focus was dropped for good and
  // does not come back with its panel.
  ASSERT_EQ(app.RunScenario("print focus\n"), Outcome::Ended);
  EXPECT_EQ(Focus(), (std::vector<std::string>{"focus none"}));
}

TEST(KeyboardFocusOnTheApp, TabAndEnterTakeTheUserThroughThePanels) {
  Harness app;
  ASSERT_EQ(app.LoadMain(false), "");
  // Enter on ExtrasBTN opens another screen and leaves nothing focused, so the next Tab starts
  // afresh at LanguageSlider. Right moves that slider to 1, three Downs lead to MusicTog, and
  // Space switches it off. Going back changes the screen again and clears the focus again.
  ASSERT_EQ(app.RunScenario("frames 1\n"
                            // At full energy the free-energy button is no stop.
                            "key tab\nframes 1\nprint focus\n"
                            "key tab\nframes 1\nprint focus\n"
                            "key enter\nframes 1\n"
                            "expect screen screen \"Extras Screen\"\n"
                            "print focus\n"
                            "key tab\nframes 1\nprint focus\n"
                            "key right\nframes 1\n"
                            "expect LanguageSlider value 1\n"
                            "key down\nframes 1\nkey down\nframes 1\nkey down\nframes 1\n"
                            "print focus\n"
                            "key space\nframes 1\n"
                            "expect MusicTog value false\n"
                            "key back\nframes 1\n"
                            "expect screen screen \"Title Screen\"\n"
                            "print focus\n"),
            Outcome::Ended)
      << app.out.str();
  // Keeps the whole line, time stamp included, unlike Focus() in the fixture. The expected times
  // thus also fix the number of frames.
  std::vector<std::string> focus;
  for (const std::string& line : app.Lines())
    if (line.find(" focus ") != std::string::npos) focus.push_back(line);
  // At 60 frames a second the first Tab is printed after two frames, 0.033, and the last line
  // after eleven, 0.183.
  EXPECT_EQ(focus, (std::vector<std::string>{"t=0.033 focus StartBTN", "t=0.050 focus ExtrasBTN",
                                             "t=0.067 focus none", "t=0.083 focus LanguageSlider",
                                             "t=0.150 focus MusicTog", "t=0.183 focus none"}));
  // The changes made by keyboard must reach the stored preferences. The default of -1 tells a
  // value never written from a stored 0 or 1.
  EXPECT_EQ(app.prefs->GetInt("LangEN", -1), 1);
  EXPECT_EQ(app.prefs->GetInt("MusicOn", -1), 0);
}

}  // namespace
