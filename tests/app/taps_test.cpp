// Taps that land where the finger meant, on the app's own layout through the hit test: a double
// tap is one intent, the language switch flips wherever it or its words are tapped, the countdown
// plays one sound at a time, a toast stays with its panel, and the rewarded video dims the whole
// window whatever its shape.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Harness.h"
#include "engine/bridge/DesktopAdBridge.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "lives/TimeValue.h"
#include "lives/VitalonManager.h"

namespace {

using Lines = std::vector<std::string>;
using Outcome = engine::ScenarioRunner::Outcome;

// The lines of a run that say where a tap landed, without their times.
Lines Hits(const testing_support::Harness& app) {
  Lines hits;
  for (const std::string& line : app.Lines())
    if (line.find(" tap ") != std::string::npos) hits.push_back(line.substr(line.find("tap ")));
  return hits;
}

class Taps : public ::testing::Test {
 protected:
  // Without a share sheet, as on the desktop: a share is copied and says so.
  testing_support::Harness app{{.language = "en", .shareSheet = false}};

  void SetUp() override { ASSERT_EQ(app.LoadMain(), ""); }
  bool Printed(const std::string& part) const {
    for (const std::string& line : app.Lines())
      if (line.find(part) != std::string::npos) return true;
    return false;
  }
};

// ExtrasBTN spans layout rows 510 to 590; the Extras panel's RateBTN reaches down to row 535, so
// a tap at 270,520 lands on EXTRAS, and on RATE once Extras shows.
// Each case in an app of its own, and no other app alive beside it: an app's start resets the
// statics the one before still reads as it ends.
TEST(DoubleTaps, OnAButtonThatOpensAPanelReachNothingOfThatPanel) {
  struct Case {
    const char* what;
    const char* scenario;
    Lines hits;
  };
  const Case cases[] = {
      {"the second tap at once, on the same spot",
       "tap 270 520\ntap 270 520\n",
       {"tap 270,520 hit=ExtrasBTN", "tap 270,520 hit=none"}},
      {"the same on the button's centre",
       "tap ExtrasBTN\ntap 270 550\n",
       {"tap ExtrasBTN hit=ExtrasBTN", "tap 270,550 hit=none"}},
      {"a finger's width off",
       "tap 270 520\ntap 290 530\n",
       {"tap 270,520 hit=ExtrasBTN", "tap 290,530 hit=none"}},
      {"just before the double tap's gap ends",
       "tap 270 520\nwait 0.25\ntap 270 520\n",
       {"tap 270,520 hit=ExtrasBTN", "tap 270,520 hit=none"}},
      {"after the gap, a tap of its own",
       "tap 270 520\nwait 0.3\ntap 270 520\n",
       {"tap 270,520 hit=ExtrasBTN", "tap 270,520 hit=RateBTN"}},
      {"farther than a finger's width, at once",
       "tap 270 520\ntap 100 500\n",
       {"tap 270,520 hit=ExtrasBTN", "tap 100,500 hit=RateBTN"}},
      {"elsewhere at once",
       "tap ExtrasBTN\ntap MusicTog\n",
       {"tap ExtrasBTN hit=ExtrasBTN", "tap MusicTog hit=MusicTog"}},
      {"a control that was there before keeps its double tap",
       "tap ExtrasBTN\nwait 0.5\ntap MusicTog\ntap MusicTog\n",
       {"tap ExtrasBTN hit=ExtrasBTN", "tap MusicTog hit=MusicTog", "tap MusicTog hit=MusicTog"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::Harness fresh{{.language = "en"}};
    ASSERT_EQ(fresh.LoadMain(), "");
    ASSERT_EQ(fresh.RunScenario(c.scenario), Outcome::Ended) << fresh.out.str();
    EXPECT_EQ(Hits(fresh), c.hits);
  }
}

TEST_F(Taps, TheSecondTapOfADoubleTapOnExtrasNeverRates) {
  ASSERT_EQ(app.RunScenario("tap 270 520\ntap 270 520\nwait 1\n"
                            "expect screen screen \"Extras Screen\"\n"),
            Outcome::Ended)
      << app.out.str();
  EXPECT_FALSE(Printed("open-url")) << app.out.str();
}

TEST_F(Taps, TheLanguageSwitchFlipsOnATapOnItOrEitherOfItsWords) {
  ASSERT_EQ(app.RunScenario("tap ExtrasBTN\nwait 0.5\n"
                            "expect LanguageSlider value 1\n"
                            "tap EnglishLabel\nexpect LanguageSlider value 0\n"
                            "tap TurkishLabel\nexpect LanguageSlider value 1\n"
                            "tap LanguageSlider\nexpect LanguageSlider value 0\n"
                            "tap 270 290\nexpect LanguageSlider value 1\n"
                            "print prefs\n"),
            Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(Hits(app),
            (Lines{"tap ExtrasBTN hit=ExtrasBTN", "tap EnglishLabel hit=LanguageSlider",
                   "tap TurkishLabel hit=LanguageSlider", "tap LanguageSlider hit=LanguageSlider",
                   "tap 270,290 hit=LanguageSlider"}));
  EXPECT_TRUE(Printed("pref LangEN int=1")) << app.out.str();
}

TEST_F(Taps, LeavingTheCountdownAndComingBackSoonPlaysOneCountdownSound) {
  ASSERT_EQ(app.RunScenario("tap StartBTN\nwait 0.5\ntap NewGameBTN\nwait 2\n"
                            "expect sounds sounds Music,Countdown\n"
                            "tap CevapBackBTN\nwait 0.5\n"
                            "expect sounds sounds Music\n"
                            "tap StartBTN\nwait 0.5\ntap NewGameBTN\nwait 1\n"
                            "expect sounds sounds Music,Countdown\n"
                            "wait 10\nexpect sounds sounds Music\n"),
            Outcome::Ended)
      << app.out.str();
}

TEST_F(Taps, AToastStaysWithThePanelItWasShownOver) {
  ASSERT_EQ(app.RunScenario("tap ExtrasBTN\nwait 0.5\ntap ShareBTN\nframes 1\n"
                            "expect CopiedToast active true\n"
                            "tap MusicTog\nframes 1\nexpect CopiedToast active true\n"
                            "key back\nframes 1\n"
                            "expect screen screen \"Title Screen\"\n"
                            "expect CopiedToast active false\n"
                            "tap AboutBTN\nwait 0.5\ntap PrivacyBTN\n"
                            "expect OpeningToast active true\n"
                            "tap AboutBackBTN\nframes 1\nexpect OpeningToast active false\n"),
            Outcome::Ended)
      << app.out.str();
}

// On a tall and on a wide window the video's dimming covers the bands beside the layout too, and
// a tap there reaches nothing beneath.
TEST(TapsOnAWindowOfAnotherShape, TheRewardedVideoDimsTheWholeWindow) {
  for (const engine::Vec2 window : {engine::Vec2{540, 1200}, engine::Vec2{1700, 960}}) {
    SCOPED_TRACE(std::to_string(window.x) + "x" + std::to_string(window.y));
    testing_support::Harness app{{.language = "en"}};
    ASSERT_EQ(app.LoadMain(), "");
    engine::Screen::window = window;
    velmora::VitalonManager::Use(velmora::TimeValue::Life, 1);
    const Outcome outcome =
        app.RunScenario("wait 1.1\ntap FreeLifeBTN\nexpect RewardedVideoOverlay active true\n");
    const engine::Object& dim = app.Find(std::string(engine::DesktopAdBridge::kDimName));
    for (const engine::Vec2 corner : {engine::Vec2{-window.x / 2 + 1, -window.y / 2 + 1},
                                      engine::Vec2{window.x / 2 - 1, window.y / 2 - 1}})
      EXPECT_TRUE(engine::PointerInput::Contains(dim, corner));
    EXPECT_EQ(engine::PointerInput::HitTest(*app.scene, {0, 0}), nullptr);
    engine::Screen::window = engine::Screen::size;
    EXPECT_EQ(outcome, Outcome::Ended) << app.out.str();
  }
}

}  // namespace
