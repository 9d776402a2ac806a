// The energy display on the app's own screen: the pips follow the amount through real questions,
// the free-energy button is usable only below the maximum, the caption and timer show only while
// a point is on its way, and the Start panel's hint without energy says when the next one comes.

#include <gtest/gtest.h>

#include <string>

#include "Harness.h"

namespace {

using Outcome = engine::ScenarioRunner::Outcome;

// One question from the title and back to it.
const std::string kAsk =
    "click StartBTN\nclick NewGameBTN\nwait 10\nclick CevapBTN\nwait 2\nkey back\nframes 1\n";

std::string Pips(int present) {
  std::string lines;
  for (int i = 1; i <= 3; ++i)
    lines += "expect Pip" + std::to_string(i) + " alpha " + (i <= present ? "1" : "0.3") + "\n";
  return lines;
}

class EnergyDisplayTest : public ::testing::Test {
 protected:
  testing_support::Harness app;
  void SetUp() override { ASSERT_EQ(app.LoadMain(false), ""); }
};

TEST_F(EnergyDisplayTest, PipsFollowTheAmountAndTheFreeButtonWaitsForARoomToFill) {
  ASSERT_EQ(app.RunScenario("frames 1\n" + Pips(3) +
                            "expect CurrentLifeAmountText text 3/3\n"
                            "expect FreeLifeBTN interactable false\n"
                            "expect NextLifeCaption active false\n"
                            "expect LifeTimeLeftSlider active false\n" +
                            kAsk + Pips(2) +
                            "expect CurrentLifeAmountText text 2/3\n"
                            "expect FreeLifeBTN interactable true\n"
                            "expect NextLifeCaption active true\n"
                            "expect LifeTimeLeftSlider active true\n" +
                            kAsk + Pips(1) + kAsk + Pips(0) +
                            // A rewarded video brings one back; filling up disables the button.
                            "click FreeLifeBTN\nad onRewarded defaultVideo\nframes 1\n" + Pips(1) +
                            "pause\nsleep 57600\nresume\nframes 2\n" + Pips(3) +
                            "expect FreeLifeBTN interactable false\n"
                            "expect NextLifeCaption active false\n"
                            "expect LifeTimeLeftText text DOLU\n"),
            Outcome::Ended)
      << app.out.str();
}

// At 3/3 a tap on the button reaches nothing: no video is shown for a point that cannot be added.
TEST_F(EnergyDisplayTest, AtFullEnergyTheFreeButtonCannotBePressed) {
  EXPECT_EQ(app.RunScenario("frames 1\nclick FreeLifeBTN\n"), Outcome::Failed);
  EXPECT_NE(app.out.str().find("FreeLifeBTN is not interactable"), std::string::npos)
      << app.out.str();
}

TEST_F(EnergyDisplayTest, WithoutEnergyTheHintSaysWhenTheNextComesAndOffersTheVideo) {
  ASSERT_EQ(
      app.RunScenario(kAsk + kAsk + kAsk +
                      "click StartBTN\n"
                      "expect NewGameBTN active false\n"
                      "expect TipText active true\n"
                      "expect NoEnergyText text Enerjin bitti. Sıradaki puanın gelmesine:\n"
                      "wait 1\n"
                      // The first point went early in the first question, some half a minute ago.
                      "expect TipTimeLeftText text 7:59:33\n"
                      "click TipFreeLifeBTN\nad onRewarded defaultVideo\nframes 1\n" +
                      Pips(1)),
      Outcome::Ended)
      << app.out.str();
}

}  // namespace
