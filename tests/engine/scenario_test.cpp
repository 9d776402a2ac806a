// The scenario runner: its output lines, its checks, and the errors it reports with file and line.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "Harness.h"

namespace {

using Lines = std::vector<std::string>;
using Outcome = engine::ScenarioRunner::Outcome;

// Scenario texts run against a small layout in a test harness, and both the outcome and the
// printed lines are compared. Passing scripts check the exact output of prints and quit, and that
// running a script frame by frame gives the same lines as running it whole. Failing scripts come
// from a table, and the last line printed must be the error with its file name and line. All the
// tests load this one layout, whose objects serve particular cases: Off refuses clicks, Hidden is
// inactive, and the two Twins make a name ambiguous.
constexpr const char* kLayout = R"({
  "objects": [
    {"name": "Canvas", "children": [
      {"name": "Label", "components": [
        {"type": "Text", "text": "say \"hi\"\nback\\slash", "color": "#FF000080"}]},
      {"name": "Go", "components": [{"type": "Button"}]},
      {"name": "Off", "components": [{"type": "Button", "interactable": false}]},
      {"name": "Hidden", "active": false, "components": [{"type": "Button"}]},
      {"name": "Twin"}, {"name": "Twin"},
      {"name": "Switch", "components": [{"type": "Toggle", "isOn": true}]},
      {"name": "Level", "components": [{"type": "Slider", "maxValue": 10}]}
    ]}
  ]})";

// GoogleTest builds a new fixture for each test, so the clock, the switch and the slider start
// over every time.
class ScenarioTest : public ::testing::Test {
 protected:
  testing_support::Harness app;
  // Load answers with an error text, empty on success; a fatal failure here keeps the test body
  // from running on a broken layout.
  void SetUp() override { ASSERT_EQ(app.Load(kLayout, false), ""); }
};

// Time advances only with frames: 150 frames at 60 a second give t=2.500, while the first print,
// before any frame, shows 0.000. The colour's alpha 0x80 prints as 128/255 = 0.501961. An expect
// that holds prints nothing, so only the three prints and the quit appear. Expect takes its text
// to the end of the line with bare quotes, whereas print escapes them.
TEST_F(ScenarioTest, PrintsFieldsWithGameTimeAndQuotedTexts) {
  EXPECT_EQ(app.RunScenario("print Label\n"
                            "frames 150\n"
                            "toggle Switch off\n"
                            "slide Level 2.5\n"
                            "print Switch   # a comment\n"
                            "print Level\n"
                            "expect Label text say \"hi\"\\nback\\\\slash\n"
                            "expect Level value 2.5\n"
                            "quit\n"),
            Outcome::Quit);
  EXPECT_EQ(app.Lines(),
            (Lines{"t=0.000 Label active=true text=\"say \\\"hi\\\"\\nback\\\\slash\" "
                   "color=1,0,0,0.501961 alpha=1",
                   "t=2.500 Switch active=true interactable=true value=false",
                   "t=2.500 Level active=true interactable=true value=2.5", "t=2.500 quit"}));
}

TEST_F(ScenarioTest, EndsWithoutQuitStepsWhenTheFileEndsWithoutQuit) {
  EXPECT_EQ(app.RunScenario("wait 0.5\n"), Outcome::Ended);
}

// A host that must return between frames (a web page) runs the file a frame at a time, to the
// same lines as a whole run: each Step runs the lines before the next frame, then that frame.
TEST_F(ScenarioTest, StepsRunTheLinesBeforeEachFrameThenThatFrame) {
  // The "frames 0" must neither run a frame nor use up a step.
  const std::string text = "print Go\nframes 2\nprint Go\nframes 0\nframes 1\nprint Go\nquit\n";
  const auto runner = app.ScenarioRunner();
  ASSERT_TRUE(runner->LoadText(text, "test.scenario"));
  std::vector<Lines> afterEachStep;
  // Step returns an empty optional while there is more to run, and the outcome once the script is
  // over.
  std::optional<Outcome> outcome;
  while (!(outcome = runner->Step())) afterEachStep.push_back(app.Lines());
  EXPECT_EQ(outcome, Outcome::Quit);
  // One frame a step (1/60 s each): three frames, the second print before the third.
  const std::string go = " Go active=true interactable=true";
  // Lines() holds everything printed so far. The second step only runs the second frame, so its
  // entry repeats the first; the third prints at 2/60 = 0.033 and then runs its frame. The fourth
  // call prints and quits, which ends the loop before its lines are recorded.
  EXPECT_EQ(
      afterEachStep,
      (std::vector<Lines>{{"t=0.000" + go}, {"t=0.000" + go}, {"t=0.000" + go, "t=0.033" + go}}));
  // Taken after the loop, this also has the last print and the quit, both at 3/60 = 0.050.
  const Lines stepped = app.Lines();
  EXPECT_EQ(stepped.back(), "t=0.050 quit");

  // A second harness is needed because the first one's clock and output have already moved on.
  testing_support::Harness whole;
  ASSERT_EQ(whole.Load(kLayout, false), "");
  EXPECT_EQ(whole.RunScenario(text), Outcome::Quit);
  EXPECT_EQ(stepped, whole.Lines());
}

struct BadScenario {
  const char* what;
  const char* text;
  const char* error;
  // GoogleTest finds this by argument-dependent lookup; without it a failing case would be shown
  // as the raw bytes of its pointers.
  friend void PrintTo(const BadScenario& bad, std::ostream* os) { *os << bad.what; }
};

class ScenarioErrors : public ::testing::TestWithParam<BadScenario> {};

// A new harness for each case keeps the running totals of frames and sleeps from carrying over.
// Only the last line is compared, and the check for an empty list comes first because back() on an
// empty vector is undefined.
TEST_P(ScenarioErrors, NameTheFileAndLine) {
  testing_support::Harness app;
  ASSERT_EQ(app.Load(kLayout, false), "");
  EXPECT_EQ(app.RunScenario(GetParam().text), Outcome::Failed);
  const Lines lines = app.Lines();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScenarioErrors,
    ::testing::Values(
        BadScenario{"unknown command", "wait 1\n\njump Go\n",
                    "scenario test.scenario:3: unknown command jump"},
        BadScenario{"missing argument", "click\n",
                    "scenario test.scenario:1: click takes 1 argument(s)"},
        BadScenario{"no such object", "click Nobody\n",
                    "scenario test.scenario:1: no live object is named Nobody"},
        BadScenario{"hidden object", "click Hidden\n",
                    "scenario test.scenario:1: no live object is named Hidden"},
        BadScenario{"not interactable", "click Off\n",
                    "scenario test.scenario:1: /Canvas/Off is not interactable"},
        BadScenario{"not a button", "click Label\n",
                    "scenario test.scenario:1: /Canvas/Label is no button"},
        BadScenario{"two objects", "print Twin\n",
                    "scenario test.scenario:1: several objects are named Twin: /Canvas/Twin, "
                    "/Canvas/Twin"},
        BadScenario{"bad number", "wait soon\n",
                    "scenario test.scenario:1: \"soon\" is not a number"},
        BadScenario{"wait longer than a scenario runs", "wait 1e12\n",
                    "scenario test.scenario:1: wait 1e12 would run this scenario past 31 days of "
                    "frames (2678400 seconds) in all; sleep moves the clock on without frames"},
        BadScenario{"wait past any count", "wait 1e300\n",
                    "scenario test.scenario:1: wait 1e300 would run this scenario past 31 days of "
                    "frames (2678400 seconds) in all; sleep moves the clock on without frames"},
        BadScenario{"frames past 64 bits", "frames 1e19\n",
                    "scenario test.scenario:1: frames 1e19 would run this scenario past 31 days "
                    "of frames (2678400 seconds) in all; sleep moves the clock on without frames"},
        BadScenario{"frames past the budget in all", "frames 1\nframes 160704000\n",
                    "scenario test.scenario:2: frames 160704000 would run this scenario past 31 "
                    "days of frames (2678400 seconds) in all; sleep moves the clock on without "
                    "frames"},
        BadScenario{"sleep past the clock", "sleep 1e300\n",
                    "scenario test.scenario:1: sleep 1e300 would take the sleeps of this scenario "
                    "past 1e12 seconds in all"},
        BadScenario{"sleeps past the clock in all", "sleep 6e11\nsleep 6e11\n",
                    "scenario test.scenario:2: sleep 6e11 would take the sleeps of this scenario "
                    "past 1e12 seconds in all"},
        BadScenario{"slide past a float", "slide Level 1e300\n",
                    "scenario test.scenario:1: slide takes numbers a float holds, not 1e300"},
        BadScenario{"tap past a float", "tap 10 -1e39\n",
                    "scenario test.scenario:1: tap takes numbers a float holds, not -1e39"},
        BadScenario{"drag farther than a screen", "drag Go 0 -1e6\n",
                    "scenario test.scenario:1: drag takes distances in layout pixels of at most "
                    "100000, not -1e6"},
        BadScenario{"drag by no number", "drag Go up 10\n",
                    "scenario test.scenario:1: \"up\" is not a number"},
        BadScenario{"failed expectation", "expect Go interactable false\n",
                    "scenario test.scenario:1: expected Go interactable false, but it is true"},
        BadScenario{"unknown field", "expect Go colour red\n",
                    "scenario test.scenario:1: Go shows no field colour"}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

}  // namespace
