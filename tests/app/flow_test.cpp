// The question, end to end, on the app's own layout: Title -> Start -> Cevap, the countdown with
// its floating prompts, the ask, the way back, the hint without lives, and leaving the app.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Harness.h"
#include "content/AnswerTables.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lives/TimeValue.h"
#include "lives/VitalonManager.h"
#include "shell/MenuController.h"

namespace {

using Lines = std::vector<std::string>;
using Outcome = engine::ScenarioRunner::Outcome;

// Plays scripted taps, keys and waits against the real main layout, then judges the run by its
// outcome, by the live scene and by the timestamped output lines. A new fixture, and so a new
// Harness, is built for each test, while the screen name and the life count are reached through
// static members. Within a test, time adds up across scripts and waits, and clicks take none of
// it, so times in the output count from the first script. Matching picks lines out of that output,
// and Lives reads the count around a script.
class FlowTest : public ::testing::Test {
 protected:
  testing_support::Harness app;

  void SetUp() override {
    // Being static, this value would outlast the previous test's Harness, so it is put back before
    // the layout loads.
    velmora::MenuController::CurrentScene = "Title Screen";
    // The load returns its error text, empty on success. A fatal failure here makes gtest skip the
    // test body, so no test runs on a half-loaded scene.
    ASSERT_EQ(app.LoadMain(false), "");
  }
  // The output lines that contain `part`.
  Lines Matching(const std::string& part) const {
    Lines found;
    // Output order is kept and the whole line is copied, so callers can compare times and the
    // number of events in a single check.
    for (const std::string& line : app.Lines())
      if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
  }
  int Lives() const { return velmora::VitalonManager::GetAmount(velmora::TimeValue::Life); }
};

TEST_F(FlowTest, TheCountdownRunsTenSecondsWithThreePromptsBeforeTheAnswerButtonWorks) {
  // A frame is 1/60 s. The waits add up to 1 + 8.983 = 9.983 s, one frame short of ten, where the
  // count still reads 1 and the button is still off. The single frame after that must change both
  // together.
  ASSERT_EQ(app.RunScenario("click StartBTN\n"
                            "expect screen screen \"Start Screen\"\n"
                            "click NewGameBTN\n"
                            "expect screen screen x\n"
                            "expect CountdownText text 10\n"
                            "expect CevapBTN interactable false\n"
                            "wait 1\n"
                            "expect CountdownText text 9\n"
                            "wait 8.983\n"
                            "expect CountdownText text 1\n"
                            "expect CevapBTN interactable false\n"
                            "frames 1\n"
                            "expect CountdownText text Hazır hissettiğinde cevabı görmek için "
                            "cevabı gör tuşuna basabilirsin.\n"
                            "expect CevapBTN interactable true\n"),
            Outcome::Ended)
      << app.out.str();
  // Comparing the full list also rules out a fourth prompt at nine seconds.
  EXPECT_EQ(
      Matching("spawn FadingText"),
      (Lines{"t=0.000 spawn FadingText", "t=3.000 spawn FadingText", "t=6.000 spawn FadingText"}));
  // Each fades in and out over twice the fade time, counted from its first frame.
  EXPECT_EQ(Matching("remove FadingText"),
            (Lines{"t=2.417 remove FadingText", "t=5.417 remove FadingText",
                   "t=8.417 remove FadingText"}));
  // One sound covers the whole countdown; a sound started each second would add lines here.
  EXPECT_EQ(Matching("sound Countdown"), (Lines{"t=0.000 sound Countdown"}));
}

TEST_F(FlowTest, PromptsFloatAtTheirCornersWithTheirTilts) {
  ASSERT_EQ(app.RunScenario("click StartBTN\nclick NewGameBTN\n"), Outcome::Ended);
  struct Expected {
    double at;
    engine::Vec3 corner;
    float tilt;
    const char* text;
  };
  const Expected prompts[] = {{0, {170, 133, 0}, -45, "Kapat gözlerini..."},
                              {3, {-150, 94, 0}, 45, "Konsantre ol..."},
                              {6, {170, 29, 0}, -45, "Hmm, işte buldum..."}};
  double now = 0;
  for (const Expected& p : prompts) {
    // Wait takes a duration, not a point in time, so the time already passed is subtracted. The
    // waits are 0.5, 3 and 3 s, which sample at 0.5, 3.5 and 6.5 s, each half a second into a
    // prompt's life.
    app.Wait(p.at - now + 0.5);
    now = p.at + 0.5;
    // The tag alone is enough to find the right prompt, since the one before has been removed by
    // the time of each sample.
    engine::Object* prompt = app.scene->FindWithTag("FadingText");
    ASSERT_NE(prompt, nullptr) << "at " << now;
    EXPECT_EQ(prompt->localPosition, p.corner);
    EXPECT_EQ(prompt->localEulerAngles.z, p.tilt);
    EXPECT_EQ(prompt->GetComponent<engine::Text>()->GetText(), p.text);
    // Siblings are drawn in order, so index 0 puts the prompt beneath the others.
    EXPECT_EQ(prompt->SiblingIndex(), 0) << "drawn behind the panel";
  }
}

TEST_F(FlowTest, AskingUsesOneLifeAndRevealsASentenceAfterTheFade) {
  // Taken before the script so that the check below holds for whatever count the app starts with.
  const int before = Lives();
  // The first back key falls within the fade and must be ignored: 1.1 s later the screen is still
  // x, and at 1.2 s the answer stands at full alpha. Only the second back key returns to the
  // Title, where the background goes from the dark 35/255 grey back to 160/255.
  ASSERT_EQ(app.RunScenario("click StartBTN\nclick NewGameBTN\nwait 10\n"
                            "click CevapBTN\n"
                            "expect CevapBTN active false\n"
                            "expect CevapBTG2 active true\n"
                            "expect Cevap alpha 0\n"
                            "expect Background color 0.137255,0.137255,0.137255,1\n"
                            "key back\nwait 1.1\n"
                            "expect screen screen x\n"
                            "expect CevapUICanvas active true\n"
                            "wait 0.1\n"
                            "expect screen screen \"Cevap Screen\"\n"
                            "expect Cevap alpha 1\n"
                            "key back\nframes 1\n"
                            "expect TitleUICanvas active true\n"
                            "expect CevapUICanvas active false\n"
                            "expect Background color 0.627451,0.627451,0.627451,1\n"),
            Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(Lives(), before - 1);
  EXPECT_EQ(Matching("sound Poof").size(), 1u);
  EXPECT_EQ(Matching("spawn SmokeEffect").size(), 1u);
  const std::string answer = app.Get<engine::Text>("Cevap").GetText();
  const auto general = velmora::GenelCevaplar();
  // The draw is not seeded in this test, so the sentence is checked for membership in the table
  // and not against a fixed text.
  EXPECT_NE(std::find(general.begin(), general.end(), answer), general.end())
      << answer << " is no general Turkish answer";
}

TEST_F(FlowTest, EveryVisitOfTheCevapPanelStartsTheRitualAfresh) {
  // The first visit is left after its answer, the second four seconds into its countdown. The
  // third then waits nine seconds and must read 1; a count carried on from the second visit would
  // already have finished.
  ASSERT_EQ(app.RunScenario("click StartBTN\nclick NewGameBTN\nwait 10\nclick CevapBTN\nwait 2\n"
                            "click Cevap2BackBTN\n"
                            "expect CevapBTG2 active false\n"
                            "click StartBTN\nclick NewGameBTN\n"
                            "expect CevapBTN active true\n"
                            "expect CevapBTN interactable false\n"
                            "expect CountdownText text 10\n"
                            "wait 4\n"
                            "click CevapBackBTN\n"
                            "click StartBTN\nclick NewGameBTN\nwait 9\n"
                            "expect CountdownText text 1\n"),
            Outcome::Ended)
      << app.out.str();
}

TEST_F(FlowTest, WithoutLivesTheStartPanelShowsTheHintInsteadOfTheAskButton) {
  // Activating first puts whatever the components do on waking ahead of the loop, which then
  // spends single lives until none remain, whatever the count began at.
  app.scene->Activate();
  while (Lives() > 0) velmora::VitalonManager::Use(velmora::TimeValue::Life, 1);
  ASSERT_EQ(app.RunScenario("click StartBTN\n"
                            "expect NewGameBTN active false\n"
                            "expect TipText active true\n"),
            Outcome::Ended)
      << app.out.str();
}

TEST_F(FlowTest, TheBackKeyOnTheTitleClicksWaitsTheClickAndQuitsAndASecondPressClicksAgain) {
  ASSERT_EQ(app.RunScenario("key back\nframes 1\nkey back\nframes 1\nwait 1\n"), Outcome::Quit)
      << app.out.str();
  // The quit comes 0.1 s after the first click, at 0.017 + 0.1 = 0.117. Counted from the second
  // click it would come at 0.133, so the second press adds a sound but does not put off the quit.
  EXPECT_EQ(Matching("sound Click"), (Lines{"t=0.017 sound Click", "t=0.033 sound Click"}));
  EXPECT_EQ(Matching("quit"), (Lines{"t=0.117 quit"}));
}

}  // namespace
