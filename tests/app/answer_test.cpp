// The answer engine and the screen navigation on the app's own layout: which table an ask draws
// from, what one press costs, and what each navigation step shows and plays.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Harness.h"
#include "content/AnswerTables.h"
#include "engine/core/Object.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lives/TimeValue.h"
#include "lives/VitalonManager.h"
#include "oracle/MagicController.h"
#include "shell/MenuController.h"

namespace {

using velmora::AnswerTable;

// Compares whole strings one by one, so a sentence counts as held when it matches an entry
// exactly.
bool Holds(AnswerTable table, const std::string& sentence) {
  return std::find(table.begin(), table.end(), sentence) != table.end();
}

class AnswerTest : public ::testing::Test {
 protected:
  testing_support::Harness app;
  velmora::MagicController* magic = nullptr;
  engine::Text* cevap = nullptr;

  void SetUp() override {
    // CurrentScene is static and keeps what an earlier test in the same process left in it, so it
    // is reset before the layout loads.
    velmora::MenuController::CurrentScene = "Title Screen";
    ASSERT_EQ(app.LoadMain(), "");
    // Both pointers refer to objects of the loaded scene, so they can be looked up once LoadMain
    // has succeeded and hold while that scene does.
    magic = &app.Get<velmora::MagicController>("Managers");
    cevap = &app.Get<engine::Text>("Cevap");
  }
  // Asks `times` times in a row and returns the sentences shown.
  std::vector<std::string> Ask(int times) {
    std::vector<std::string> shown;
    for (int i = 0; i < times; ++i) {
      // Calls the engine directly, past the button and its countdown. No frame runs between asks,
      // so the sentence must be in the label when the call returns.
      magic->AskCevapVer();
      shown.push_back(cevap->GetText());
    }
    return shown;
  }
  std::string Material() { return app.Get<engine::ParticleSystem>("Particles").material->Name(); }
};

// The table is held as a function to call, so each row names its source and the test fetches the
// table when it compares.
struct TableCase {
  int langEN;
  bool love;
  AnswerTable (*expected)();
};

TEST_F(AnswerTest, TheLanguageFlagAndTheCategoryPickTheTable) {
  const TableCase cases[] = {{0, false, velmora::GenelCevaplar},
                             {1, false, velmora::GenelCevaplarEN},
                             {0, true, velmora::AskCevaplar},
                             {1, true, velmora::AskCevaplarEN}};
  const AnswerTable all[] = {velmora::GenelCevaplar(), velmora::GenelCevaplarEN(),
                             velmora::AskCevaplar(), velmora::AskCevaplarEN()};
  for (const TableCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.langEN) + (c.love ? " love" : " general"));
    // The preference changes while the app is running and nothing is reloaded, so the next ask has
    // to read the flag afresh.
    app.prefs->SetInt("LangEN", c.langEN);
    magic->GenelToggleRetriever(!c.love);
    bool onlyThere = false;
    for (const std::string& sentence : Ask(20)) {
      EXPECT_TRUE(Holds(c.expected(), sentence)) << sentence;
      // Holding the sentence is weak proof if tables share entries: one found in both general and
      // love counts 2 and leaves the flag as it was. A single draw with count 1 settles it, and |=
      // keeps that result through the remaining draws.
      onlyThere |= std::count_if(std::begin(all), std::end(all),
                                 [&](AnswerTable t) { return Holds(t, sentence); }) == 1;
    }
    EXPECT_TRUE(onlyThere) << "some draw must be found in no other table";
  }
}

TEST_F(AnswerTest, AnUnknownLanguageFlagFadesTheOldSentenceInAgainAndStillCostsALife) {
  // On the Cevap panel, where the end of the fade sets the identifier.
  app.Find("CevapUICanvas").SetActive(true);
  // A first ask under a valid flag puts a real sentence in the label, giving the failed draw
  // something to leave unchanged.
  Ask(1);
  const std::string before = cevap->GetText();
  app.prefs->SetInt("LangEN", 2);
  // Read after the first ask, so the difference below is the cost of the second alone.
  const int lives = velmora::VitalonManager::GetAmount(velmora::TimeValue::Life);
  Ask(1);
  EXPECT_EQ(cevap->GetText(), before);
  // No frame has run since the ask, so the fade still stands at its transparent start.
  EXPECT_EQ(cevap->CrossFadeAlphaValue(), 0);
  EXPECT_EQ(velmora::VitalonManager::GetAmount(velmora::TimeValue::Life), lives - 1);
  app.Wait(1.2);
  EXPECT_EQ(velmora::MenuController::CurrentScene, "Cevap Screen");
}

TEST_F(AnswerTest, TheGeneralFlagAloneDecidesAndTheLastRetrieverSetsTheParticles) {
  magic->AskToggleRetriever(true);  // love reports on, but general never reported off
  EXPECT_EQ(Material(), "AskParticles");
  for (const std::string& sentence : Ask(10))
    EXPECT_TRUE(Holds(velmora::GenelCevaplar(), sentence)) << sentence;

  // Turning general off switches the answers to love, yet the particles become the general ones:
  // the material follows which retriever was called last, not the value it was given.
  magic->GenelToggleRetriever(false);
  EXPECT_EQ(Material(), "GenelParticles");
  for (const std::string& sentence : Ask(10))
    EXPECT_TRUE(Holds(velmora::AskCevaplar(), sentence)) << sentence;
}

TEST_F(AnswerTest, OnePressOfTheAnswerButtonUsesExactlyOneLife) {
  ASSERT_EQ(app.RunScenario("click StartBTN\nclick NewGameBTN\nwait 10\n"),
            engine::ScenarioRunner::Outcome::Ended);
  auto& button = app.Get<engine::Button>("CevapBTN");
  const int lives = velmora::VitalonManager::GetAmount(velmora::TimeValue::Life);
  EXPECT_TRUE(button.Click());
  // The second click comes without a frame in between, so the button must be hidden within the
  // first click itself.
  EXPECT_FALSE(button.Click()) << "the press hides the button";
  EXPECT_EQ(velmora::VitalonManager::GetAmount(velmora::TimeValue::Life), lives - 1);
}

struct NavigationCase {
  const char* steps;  // scenario lines run after the set-up
  const char* screen;
  const char* shown;  // the panel showing afterwards
};

// Each case starts a fresh app of its own (the app's statics allow one at a time).
TEST(Navigation, EveryMovePlaysOneClickAndLandsOnItsScreen) {
  const NavigationCase cases[] = {
      {"click StartBTN", "Start Screen", "StartUICanvas"},
      {"click ExtrasBTN", "Extras Screen", "ExtrasUICanvas"},
      {"click AboutBTN", "About Screen", "AboutUICanvas"},
      {"click StartBackBTN", "Title Screen", "TitleUICanvas"},
      {"click ExtrasBackBTN", "Title Screen", "TitleUICanvas"},
      {"click AboutBackBTN", "Title Screen", "TitleUICanvas"},
      {"click NewGameBTN", "x", "CevapUICanvas"},
  };
  // Matched to cases by index, so both lists need the same length and order: entry 3 opens Start,
  // from where case 3 presses StartBackBTN. An empty entry stays on the title.
  const char* setUp[] = {
      "", "", "", "click StartBTN", "click ExtrasBTN", "click AboutBTN", "click StartBTN"};
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].steps);
    testing_support::Harness fresh;
    ASSERT_EQ(fresh.LoadMain(false), "");
    ASSERT_EQ(fresh.RunScenario(std::string(setUp[i]) + "\n" + "frames 1\n"),
              engine::ScenarioRunner::Outcome::Ended);
    // Drops the output of the set-up, whose own click would otherwise be counted with the move's.
    fresh.Clear();
    ASSERT_EQ(fresh.RunScenario(std::string(cases[i].steps) + "\n"),
              engine::ScenarioRunner::Outcome::Ended);
    const auto lines = fresh.Lines();
    // Whole lines are compared, so the time stamp is part of the expectation: one frame of 1/60 s,
    // rounded to 0.017.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("t=0.017 sound Click")), 1);
    EXPECT_EQ(velmora::MenuController::CurrentScene, cases[i].screen);
    EXPECT_TRUE(fresh.Find(cases[i].shown).IsLive());
  }
}

TEST_F(AnswerTest, LeavingTheAnswerWithTheBackKeyKeepsTheGroupAndWithItsButtonHidesIt) {
  auto& group = app.Find("CevapBTG2");
  // Both ways out run in the same app, so the second round starts with the group still active from
  // the first.
  for (const char* leave : {"key back\nframes 1\n", "click Cevap2BackBTN\n"}) {
    SCOPED_TRACE(leave);
    ASSERT_EQ(app.RunScenario("click StartBTN\nclick NewGameBTN\nwait 10\nclick CevapBTN\n"
                              "wait 1.2\n" +
                              std::string(leave)),
              engine::ScenarioRunner::Outcome::Ended)
        << app.out.str();
    EXPECT_EQ(velmora::MenuController::CurrentScene, "Title Screen");
    // rfind with position 0 tests for a prefix: "key back" gives true, so the group must still be
    // active, while "click Cevap2BackBTN" gives false.
    EXPECT_EQ(group.ActiveSelf(), std::string(leave).rfind("key", 0) == 0);
  }
}

TEST_F(AnswerTest, TheVersionLabelReadsVersionColonSpaceAndTheBuildsVersion) {
  app.Frames(1);
  // The expected text is built from the running build's version, so a new version number needs no
  // change here.
  EXPECT_EQ(app.Get<engine::Text>("VersionTxt").GetText(),
            "Version : " + std::string(engine::Application::Version()));
}

}  // namespace
