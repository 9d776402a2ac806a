// The second question and every one after it, by taps on the app's own layout: each visit of the
// Cevap panel starts clean whichever way the last one was left, copies of a visit end with it, a
// back button during the answer's fade wins, the Start panel follows the lives while it shows, and
// the rewarded video takes the input while it plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "content/AnswerTables.h"
#include "engine/bridge/DesktopAdBridge.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "lives/TimeValue.h"
#include "lives/VitalonManager.h"

namespace {

using Lines = std::vector<std::string>;
using Outcome = engine::ScenarioRunner::Outcome;
using engine::Vec2;

// An object's rect on the screen, as the box around its corners.
struct Box {
  Vec2 min, max;
  bool Overlaps(const Box& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
};

Box ScreenBox(const engine::Object& object) {
  Vec2 min, max;
  engine::LocalRect(object, min, max);
  const engine::Affine2 toScreen = engine::LocalToScreen(object);
  Box box{{1e9f, 1e9f}, {-1e9f, -1e9f}};
  for (Vec2 corner : {min, max, Vec2{min.x, max.y}, Vec2{max.x, min.y}}) {
    const Vec2 p = toScreen.Apply(corner);
    box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y)};
    box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y)};
  }
  return box;
}

// Every button, toggle and slider under `root`, shown or hidden.
void Controls(engine::Object& root, std::vector<engine::Object*>& found) {
  if (root.GetComponent<engine::Selectable>()) found.push_back(&root);
  for (std::size_t i = 0; i < root.Children().size(); ++i) Controls(*root.Children()[i], found);
}

std::string ReadScenario(const std::string& name) {
  std::ifstream in(std::string(VELMORA_QUESTION_SCENARIOS) + "/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SecondQuestion : public ::testing::Test {
 protected:
  testing_support::Harness app{{.language = "en"}};

  void SetUp() override { ASSERT_EQ(app.LoadMain(false), ""); }
  Lines Matching(const std::string& part) const {
    Lines found;
    for (const std::string& line : app.Lines())
      if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
  }
  // Copies of a template still on the screen (removed ones excluded).
  std::size_t Copies(const std::string& name) const {
    return app.scene->FindAllByName(name).size();
  }
  int Lives() const { return velmora::VitalonManager::GetAmount(velmora::TimeValue::Life); }
  // Runs `text` and expects it to end without a failed line.
  void Run(const std::string& text) {
    ASSERT_NE(app.RunScenario(text), Outcome::Failed) << app.out.str();
  }
};

// The three ways out of an answer, each followed by a second question: the same files run in the
// real window (window_test).
class TwoQuestionsByTaps : public SecondQuestion,
                           public ::testing::WithParamInterface<const char*> {};

TEST_P(TwoQuestionsByTaps, EachShowsItsOwnAnswerAndUsesOneLife) {
  engine::Random::Seed(7);
  ASSERT_EQ(app.RunScenario(ReadScenario(GetParam())), Outcome::Quit) << app.out.str();
  // Every tap reached the control it aimed at, through the hit test.
  for (const std::string& line : Matching(" tap ")) {
    const std::string target =
        line.substr(line.find(" tap ") + 5, line.find(" hit=") - line.find(" tap ") - 5);
    EXPECT_EQ(line.substr(line.find(" hit=") + 5), target) << line;
  }
  const Lines answers = Matching(" Cevap active=true text=");
  ASSERT_EQ(answers.size(), 2u) << app.out.str();
  auto sentence = [](const std::string& line) {
    const auto start = line.find("text=\"") + 6;
    return line.substr(start, line.find("\" color=") - start);
  };
  EXPECT_NE(sentence(answers[0]), sentence(answers[1])) << "seed 7 draws two different sentences";
  const auto general = velmora::GenelCevaplarEN();
  for (const std::string& line : answers)
    EXPECT_NE(std::find(general.begin(), general.end(), sentence(line)), general.end()) << line;
  EXPECT_EQ(Matching("sound Poof").size(), 2u);
  EXPECT_EQ(Lives(), 1);
}

INSTANTIATE_TEST_SUITE_P(WaysOut, TwoQuestionsByTaps,
                         ::testing::Values("back-key.scenario", "ask-again.scenario",
                                           "answer-back.scenario"),
                         [](const auto& info) {
                           const std::string file = info.param;
                           return testing_support::CaseName(file.substr(0, file.find('.')));
                         });

// With the answer shown, nothing of the answer group lies over the answer button or the count,
// which show again at the next visit.
TEST_F(SecondQuestion, NoControlOfTheAnswerGroupCoversTheAnswerButtonOrTheCount) {
  std::vector<engine::Object*> group;
  Controls(app.Find("CevapBTG2"), group);
  ASSERT_FALSE(group.empty());
  for (const char* below : {"CevapBTN", "CountdownText"})
    for (engine::Object* control : group)
      EXPECT_FALSE(ScreenBox(*control).Overlaps(ScreenBox(app.Find(below))))
          << control->Path() << " covers " << below;
}

TEST_F(SecondQuestion, AVisitLeftDuringItsPromptsAndSmokeLeavesNothingForTheNext) {
  Run("tap StartBTN\ntap NewGameBTN\n"
      "wait 1\n"
      "tap CevapBackBTN\n");
  // The prompt that was fading goes with its panel (gone from the screen at once, removed at the
  // end of the frame).
  EXPECT_EQ(Copies("FadingText"), 0u);
  Run("frames 1\n");
  EXPECT_EQ(Matching("remove FadingText"), (Lines{"t=1.017 remove FadingText"}));
  Run("tap StartBTN\ntap NewGameBTN\n");
  EXPECT_EQ(Copies("FadingText"), 1u) << "at most one floating prompt";
  Run("wait 11\ntap CevapBTN\nwait 0.5\ntap Cevap2BackBTN\n");
  EXPECT_EQ(Copies("SmokeEffect"), 0u) << "the smoke ended with its visit";
  app.Clear();
  Run("frames 1\ntap StartBTN\ntap NewGameBTN\nwait 3\n");
  EXPECT_EQ(Matching("remove SmokeEffect"), (Lines{"t=12.533 remove SmokeEffect"}));
  // Only this visit's own prompts 0 and 1, and no smoke.
  EXPECT_EQ(Matching("spawn FadingText").size(), 2u);
  EXPECT_EQ(Copies("SmokeEffect"), 0u);
  EXPECT_EQ(Copies("FadingText"), 1u);
}

// Every way out of an answer, then a new visit: the group is hidden and no answer shows.
TEST_F(SecondQuestion, EveryWayOutLeavesTheNextVisitClean) {
  for (const char* out : {"key back\nframes 1\n", "tap Cevap2BackBTN\n"}) {
    SCOPED_TRACE(out);
    // A rewarded life after each ask keeps a life for the next visit.
    Run(std::string("tap StartBTN\ntap NewGameBTN\nwait 11\ntap CevapBTN\n"
                    "ad onRewarded defaultVideo\nwait 2\n") +
        out +
        "expect screen screen \"Title Screen\"\n"
        "tap StartBTN\ntap NewGameBTN\n"
        "expect CevapBTG2 active false\n"
        "expect Cevap active false\n"
        "expect CevapBTN active true\n"
        "tap CevapBackBTN\n");
    EXPECT_EQ(Copies("SmokeEffect"), 0u);
  }
}

TEST_F(SecondQuestion, ABackButtonDuringTheFadeKeepsTheTitlesBackKey) {
  Run("tap StartBTN\ntap NewGameBTN\nwait 11\ntap CevapBTN\nwait 0.5\n"
      "tap Cevap2BackBTN\n"
      "wait 1\n"
      "expect screen screen \"Title Screen\"\n");
  // The back key on the Title quits, as ever.
  ASSERT_EQ(app.RunScenario("key back\nwait 1\n"), Outcome::Quit) << app.out.str();
}

TEST_F(SecondQuestion, ARewardedLifeShowsTheAskButtonOnTheOpenStartPanel) {
  app.scene->Activate();
  while (Lives() > 0) velmora::VitalonManager::Use(velmora::TimeValue::Life, 1);
  Run("frames 1\n"
      "tap StartBTN\n"
      "expect NewGameBTN active false\n"
      "expect TipText active true\n"
      "ad onRewarded defaultVideo\n"
      "frames 1\n"
      "expect NewGameBTN active true\n"
      "expect TipText active false\n"
      "tap NewGameBTN\n"
      "expect screen screen x\n");
}

// The rewarded video over the screen: taps reach only its close control, which lies clear of
// every control of the layout, and the back key closes it early, without a reward.
TEST_F(SecondQuestion, TheRewardedVideoTakesTheInputWhileItPlays) {
  // The free-life button works below the maximum.
  app.scene->Activate();
  velmora::VitalonManager::Use(velmora::TimeValue::Life, 1);
  Run("wait 1.1\n"
      "tap StartBTN\n"
      "tap FreeLifeBTN\n"
      "expect RewardedVideoOverlay active true\n"
      "tap NewGameBTN\n"
      "tap StartBackBTN\n"
      "key back\n"
      "frames 1\n"
      "expect screen screen \"Start Screen\"\n"
      "expect StartUICanvas active true\n");
  EXPECT_EQ(Copies(std::string(engine::DesktopAdBridge::kOverlayName)), 0u);
  EXPECT_EQ(Matching(" hit=none"),
            (Lines{"t=1.100 tap NewGameBTN hit=none", "t=1.100 tap StartBackBTN hit=none"}));
  EXPECT_TRUE(Matching("onRewarded").empty());
  EXPECT_EQ(Lives(), 2);

  // On the Title, too, the back key only closes the video.
  Run("key back\nframes 1\n"
      "tap FreeLifeBTN\nwait 1.1\ntap FreeLifeBTN\n"
      "expect RewardedVideoOverlay active true\n"
      "key back\nframes 1\nwait 1\n"
      "expect screen screen \"Title Screen\"\n"
      "expect TitleUICanvas active true\n");
  EXPECT_EQ(Copies(std::string(engine::DesktopAdBridge::kOverlayName)), 0u);
  EXPECT_TRUE(Matching(" quit").empty()) << app.out.str();

  Run("tap FreeLifeBTN\nwait 1.1\ntap FreeLifeBTN\n");
  std::vector<engine::Object*> controls;
  for (std::size_t i = 0; i < app.scene->Roots().size(); ++i)
    if (app.scene->Roots()[i]->Name() != engine::DesktopAdBridge::kOverlayName)
      Controls(*app.scene->Roots()[i], controls);
  const Box close = ScreenBox(app.Find(std::string(engine::DesktopAdBridge::kCloseButtonName)));
  for (engine::Object* control : controls)
    EXPECT_FALSE(close.Overlaps(ScreenBox(*control))) << control->Path();
  Run("tap RewardedVideoClose\nframes 1\n");
  EXPECT_EQ(Copies(std::string(engine::DesktopAdBridge::kOverlayName)), 0u);
  EXPECT_EQ(Matching("hit=RewardedVideoClose").size(), 1u);
}

}  // namespace
