// The life display and the life operations: the amount label, the time-left label and slider,
// the full display by language, and what each operation does to the lives and the period.

#include <cstdint>
#include <string>

#include "LivesApp.h"
#include "engine/core/Scene.h"
#include "lives/LifeSystemController.h"

namespace lives_test {
namespace {

using State = velmora::VitalonValueBehaviour::State;
using velmora::LifeSystemController;

// The device second of the last added life in most stored records here; opening times are given
// relative to it.
constexpr std::int64_t L = 100'000;

// The store keeps its time stamps as text, so seconds are written out in decimal.
std::string S(std::int64_t second) {
  return std::to_string(second);
}

LifeSystemController& Controller(testing_support::Harness& app) {
  return app.Get<LifeSystemController>("LifeDisplay");
}

struct TimeLeftCase {
  const char* what;
  // Seconds still to go when the app opens; the test turns them into an opening time.
  std::int64_t left;
  const char* text;
  float slider;
};

class TimeLeftLabelTest : public LivesApp, public ::testing::WithParamInterface<TimeLeftCase> {};

// Opening at L + kPeriod - left leaves exactly that many seconds: for 9 the clock starts at
// 100,000 + 28,800 - 9 = 128,791. The label keeps the layout's "--" until the first frame runs the
// check.
TEST_P(TimeLeftLabelTest, TheFirstCheckShowsTheTimeLeft) {
  const TimeLeftCase& c = GetParam();
  Store({"2", S(L), S(L)});
  Open(L + kPeriod - c.left);
  EXPECT_EQ(Label("TimeLeft"), "--");
  app_->Frames(1);
  EXPECT_EQ(Label("Amount"), "2/3");
  EXPECT_EQ(Label("TimeLeft"), c.text);
  EXPECT_FLOAT_EQ(SliderValue(), c.slider);
}

// The slider is the remaining share of the period cut to two decimals: 7 h and 309 s are 25,509 s,
// and 25,509 / 28,800 = 0.8857 gives 0.88. Nine seconds are 0.0003 and give 0.
INSTANTIATE_TEST_SUITE_P(Lives, TimeLeftLabelTest,
                         ::testing::Values(TimeLeftCase{"whole period", kPeriod, "8:00:00", 1},
                                           TimeLeftCase{"hours minutes seconds", 7 * kHour + 309,
                                                        "7:05:09", 0.88f},
                                           TimeLeftCase{"seconds only", 9, "0:00:09", 0}),
                         CaseName<TimeLeftCase>);

struct FullCase {
  const char* what;
  int langEN;  // -1: never written
  const char* text;
};

class FullDisplayTest : public LivesApp, public ::testing::WithParamInterface<FullCase> {};

TEST_P(FullDisplayTest, FullLivesShowTheFullTextOfTheLanguage) {
  const FullCase& c = GetParam();
  auto& app = Open(3600);
  // Written after the opening but before the first frame, which is early enough for the label to
  // follow it.
  if (c.langEN >= 0) app.prefs->SetInt("LangEN", c.langEN);
  app.Frames(1);
  EXPECT_EQ(Label("Amount"), "3/3");
  EXPECT_EQ(Label("TimeLeft"), c.text);
  EXPECT_EQ(SliderValue(), 1);
}

// A missing entry counts as 0, Turkish. For 7 no text is chosen, so the label keeps the "--" of
// the layout, while the amount and the slider still show full.
INSTANTIATE_TEST_SUITE_P(Lives, FullDisplayTest,
                         ::testing::Values(FullCase{"English", 1, "FULL"},
                                           FullCase{"Turkish", 0, "DOLU"},
                                           FullCase{"no language yet", -1, "DOLU"},
                                           FullCase{"unknown language", 7, "--"}),
                         CaseName<FullCase>);

// The wait crosses the due second, 2 s after the opening. The check that adds the life also
// reports a whole period, which must not leave "8:00:00" on the label.
TEST_F(LivesApp, TheLifeThatFillsTheLivesShowsFullNotAWholePeriod) {
  Store({"2", S(L), S(L)});
  auto& app = Open(L + kPeriod - 2);
  app.prefs->SetInt("LangEN", 1);
  app.Wait(5);
  EXPECT_EQ(Label("Amount"), "3/3");
  EXPECT_EQ(Label("TimeLeft"), "FULL");
  EXPECT_EQ(SliderValue(), 1);
}

// The sleep of 32,400 s is 9 h, so the clock goes from L + 1 h to L + 10 h, past the due second at
// L + 8 h. The script asks for no frame after the resume, so the resume itself has to update the
// display.
TEST_F(LivesApp, LivesFilledWhilePausedShowFullAtTheResume) {
  Store({"2", S(L), S(L)});
  auto& app = Open(L + kHour, kLayout, false);
  ASSERT_EQ(app.RunScenario("frames 1\nexpect TimeLeft text 7:00:00\n"
                            "pause\nsleep 32400\nresume\nexpect Amount text 3/3\n"),
            engine::ScenarioRunner::Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(Label("TimeLeft"), "DOLU");
  EXPECT_EQ(SliderValue(), 1);
}

// The stored stamp lies far after the clock. Counted from it, 1,028,200 s would be left, about 35
// periods; the period restarts at 600 instead.
TEST_F(LivesApp, AfterAPhoneRestartTheSliderStaysWithinThePeriod) {
  Store({"1", S(1'000'000), S(1'000'000)});
  Open(600).Frames(1);
  EXPECT_EQ(Label("TimeLeft"), "8:00:00");
  EXPECT_EQ(SliderValue(), 1);
}

TEST_F(LivesApp, AddLifeFillsWithoutRestartingThePeriod) {
  Store({"2", S(L), S(L)});
  auto& app = Open(L + kHour);
  app.Frames(1);
  Controller(app).AddLife();
  EXPECT_EQ(Label("Amount"), "3/3");
  EXPECT_EQ(Label("TimeLeft"), "DOLU");
  EXPECT_EQ(SliderValue(), 1);
  // The stamp still holds the old start, one hour back: a life that was given does not count as a
  // regenerated one.
  EXPECT_EQ(Life().LastTimeAdded, L);
  EXPECT_EQ(State(), State::Full);
}

TEST_F(LivesApp, AddLifeAtTheMaximumStaysThereAndStillReportsIt) {
  auto& app = Open(L);
  app.Frames(1);
  // No amount can be mistaken for -1, so the check below fails if the listener was not called.
  int reported = -1;
  velmora::VitalonManager::OnAmountChanged.Add(
      [&](int amount, const velmora::TimeBasedValue&) { reported = amount; });
  Controller(app).AddLife();
  EXPECT_EQ(reported, 3);
  EXPECT_EQ(Life().Amount(), 3);
}

TEST_F(LivesApp, LoseLifeAtFullStartsTheCountdown) {
  auto& app = Open(L);
  app.Frames(1);
  LifeSystemController::LoseLife();
  EXPECT_EQ(Label("Amount"), "2/3");
  app.Wait(1.5);
  EXPECT_EQ(Label("TimeLeft"), "7:59:59");
  // With 28,799 of 28,800 s left the share is 0.99997, which is cut to 0.99 and not rounded up to
  // 1.
  EXPECT_EQ(SliderValue(), 0.99f);
}

struct RaiseCase {
  const char* what;
  Stored stored;
  const char* amountText;
  // True if the raise takes the lives out of Full, so that the period has to start at that moment.
  bool periodRestarts;
};

class AddMaximumLifeTest : public LivesApp, public ::testing::WithParamInterface<RaiseCase> {};

// Five hours have passed since L. From 3/3 they must not count towards the fourth life, so the
// stamp moves to now; from 1/3 the countdown was already running and keeps its start at L.
TEST_P(AddMaximumLifeTest, RaisesTheMaximumAndRegeneratesTowardsIt) {
  const RaiseCase& c = GetParam();
  Store(c.stored);
  auto& app = Open(L + 5 * kHour, kLayout, false);
  ASSERT_EQ(app.RunScenario("frames 1\nclick RaiseBtn\n"), engine::ScenarioRunner::Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(Label("Amount"), c.amountText);
  EXPECT_EQ(Life().MaxAmount, 4);
  EXPECT_EQ(Life().LastTimeAdded, c.periodRestarts ? Now() : L);
  EXPECT_EQ(State(), State::Adding);
  // The raise lasts for this process only.
  Quit();
  Open(L + 5 * kHour + 60);
  EXPECT_EQ(Life().MaxAmount, 3);
}

INSTANTIATE_TEST_SUITE_P(Lives, AddMaximumLifeTest,
                         ::testing::Values(RaiseCase{"from full", {"3", S(L), S(L)}, "3/4", true},
                                           RaiseCase{"from one", {"1", S(L), S(L)}, "1/4", false}),
                         CaseName<RaiseCase>);

// At L + 1 h nothing is due yet, so the three lives come from the one click.
TEST_F(LivesApp, TheMaxButtonFillsTheLives) {
  Store({"0", S(L), S(L)});
  auto& app = Open(L + kHour, kLayout, false);
  ASSERT_EQ(app.RunScenario("frames 1\nclick MaxBtn\n"), engine::ScenarioRunner::Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(Label("Amount"), "3/3");
  EXPECT_EQ(Label("TimeLeft"), "DOLU");
  EXPECT_EQ(SliderValue(), 1);
}

TEST_F(LivesApp, ARemovedDisplayHearsNoMore) {
  auto& app = Open(L);
  app.Frames(1);
  engine::Destroy(&app.Find("LifeDisplay"));
  // The frame lets the removal take effect before the life is lost. LoseLife is static and works
  // without the display; the amount event and the checks during the wait then have no display left
  // to update.
  app.Frames(1);
  LifeSystemController::LoseLife();
  app.Wait(2);
  EXPECT_EQ(Life().Amount(), 2);
}

}  // namespace
}  // namespace lives_test
