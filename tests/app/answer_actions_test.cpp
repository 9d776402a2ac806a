// The answer group's own buttons, by taps through the hit test: asking again keeps the category,
// keeps the back-key gate and costs one life per answer; sharing carries the sentence; one back
// button on the answer screen and nothing over the answer; the links confirm themselves briefly.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Harness.h"
#include "content/AnswerTables.h"
#include "engine/ui/Text.h"
#include "lives/TimeValue.h"
#include "lives/VitalonManager.h"
#include "shell/LinkSettings.h"
#include "shell/ShareScript2.h"

namespace {

using Lines = std::vector<std::string>;
using Outcome = engine::ScenarioRunner::Outcome;

// From the countdown's start to the answer shown, the back-key gate open again.
const std::string kAnswer = "wait 10\ntap CevapBTN\nwait 1.2\n";

class AnswerActionsTest : public ::testing::Test {
 protected:
  testing_support::Harness app;
  void SetUp() override { ASSERT_EQ(app.LoadMain(false), ""); }
  Lines Matching(const std::string& part) const { return app.Matching(part); }
  int Lives() const { return velmora::VitalonManager::GetAmount(velmora::TimeValue::Life); }
  std::string Sentence() { return app.Get<engine::Text>("Cevap").GetText(); }
};

TEST_F(AnswerActionsTest, AskAgainKeepsTheCategoryAndTheGateAndUsesOneLifePerAnswer) {
  ASSERT_EQ(app.RunScenario("tap StartBTN\ntap AskTog\ntap NewGameBTN\n" + kAnswer), Outcome::Ended)
      << app.out.str();
  ASSERT_EQ(Lives(), 2);
  const auto love = velmora::AskCevaplar();
  EXPECT_NE(std::find(love.begin(), love.end(), Sentence()), love.end()) << Sentence();
  app.Clear();
  ASSERT_EQ(app.RunScenario("tap AskAgainBTN\n"
                            "expect screen screen x\n"
                            "expect CevapBTG2 active false\n"
                            "expect CountdownText text 10\n"
                            "expect CevapBackBTN active true\n"
                            // The countdown runs behind the closed gate again.
                            "key back\nframes 1\nexpect screen screen x\n" +
                            kAnswer + "expect screen screen \"Cevap Screen\"\n"),
            Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(Lives(), 1);
  EXPECT_NE(std::find(love.begin(), love.end(), Sentence()), love.end()) << Sentence();
  EXPECT_EQ(Matching("sound Poof").size(), 1u);
  EXPECT_EQ(Matching("sound Countdown").size(), 1u);
  // No detour: the Title and Start panels never showed in between.
  EXPECT_FALSE(app.Find("TitleUICanvas").ActiveSelf());
  EXPECT_FALSE(app.Find("StartUICanvas").ActiveSelf());
}

// While the sentence still fades in, the gate is closed: asking again then would start a
// countdown that the back key could leave.
TEST_F(AnswerActionsTest, DuringTheFadeAskingAgainAndSharingWait) {
  ASSERT_EQ(app.RunScenario("tap StartBTN\ntap NewGameBTN\nwait 10\ntap CevapBTN\nwait 0.5\n"
                            "tap AskAgainBTN\ntap ShareAnswerBTN\nframes 1\n"
                            "expect CevapBTG2 active true\n"
                            "wait 1\nexpect screen screen \"Cevap Screen\"\n"),
            Outcome::Ended)
      << app.out.str();
  EXPECT_TRUE(Matching("share ").empty());
  EXPECT_EQ(Lives(), 2);
}

TEST_F(AnswerActionsTest, WithoutALifeLeftAskAgainLeadsToTheHint) {
  std::string script = "tap StartBTN\ntap NewGameBTN\n" + kAnswer;
  for (int i = 0; i < 2; ++i) script += "tap AskAgainBTN\n" + kAnswer;
  ASSERT_EQ(app.RunScenario(script + "tap AskAgainBTN\n"
                                     "expect screen screen \"Start Screen\"\n"
                                     "expect TipText active true\n"
                                     "expect NewGameBTN active false\n"
                                     "expect Background color 0.627451,0.627451,0.627451,1\n"),
            Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(Lives(), 0);
  EXPECT_EQ(Matching("sound Poof").size(), 3u);
}

// Taps on the panel: the answer shown leaves one back button and no ad status over it.
TEST_F(AnswerActionsTest, TheAnswerScreenHasOneBackButtonAndNoStatusLine) {
  ASSERT_EQ(app.RunScenario("tap StartBTN\ntap NewGameBTN\n"
                            "expect CevapBackBTN active true\n"
                            "expect AlertText active true\n" +
                            kAnswer +
                            "expect CevapBackBTN active false\n"
                            "expect AlertText active false\n"
                            // The corner where the other back button was answers no tap.
                            "tap 75 155\n"
                            "expect screen screen \"Cevap Screen\"\n"
                            "tap Cevap2BackBTN\n"
                            "expect screen screen \"Title Screen\"\n"
                            "expect AlertText active true\n"
                            "tap StartBTN\ntap NewGameBTN\n"
                            "expect CevapBackBTN active true\n"),
            Outcome::Ended)
      << app.out.str();
}

// "Copied" only where the text was copied (no share sheet); a share sheet says for itself what it
// did, so no toast claims a copy that did not happen.
TEST_F(AnswerActionsTest, SharingTheAnswerCarriesTheSentenceWithTheNameAndTheStoreLink) {
  for (const bool sheet : {true, false})
    for (int langEN : {0, 1}) {
      SCOPED_TRACE(std::string(sheet ? "share sheet " : "copied ") + std::to_string(langEN));
      testing_support::Harness fresh{{.language = {}, .shareSheet = sheet}};
      fresh.prefs->SetInt("LanguageCheck", 1);
      fresh.prefs->SetInt("LangEN", langEN);
      ASSERT_EQ(fresh.LoadMain(false), "");
      const std::string toast = sheet ? "expect CopiedToast active false\n"
                                      : "expect CopiedToast active true\nexpect CopiedToast text " +
                                            std::string(langEN ? "Copied" : "Kopyalandı") + "\n";
      ASSERT_EQ(fresh.RunScenario("tap StartBTN\ntap NewGameBTN\n" + kAnswer +
                                  "tap ShareAnswerBTN\nframes 1\n" + toast +
                                  "wait 2\nexpect CopiedToast active false\n"),
                Outcome::Ended)
          << fresh.out.str();
      EXPECT_EQ(fresh.Matching(" copy ").size(), sheet ? 0u : 1u);
      const std::string sentence = fresh.Get<engine::Text>("Cevap").GetText();
      ASSERT_FALSE(sentence.empty());
      Lines shares;
      for (const std::string& line : fresh.Lines())
        if (line.find(" share ") != std::string::npos)
          shares.push_back(line.substr(line.find("share")));
      EXPECT_EQ(shares,
                (Lines{"share Velmora|\"" + sentence + "\" (Velmora: " +
                       velmora::StorePageAddress(velmora::links::StoreHost, velmora::links::AppId) +
                       ")|Share Via"}));
    }
}

// Headless has no renderer: a tap on the card button says where the card would go and that it
// was not saved, in the stored language, and writes nothing there.
TEST_F(AnswerActionsTest, TheCardOnTheHeadlessBackendIsNamedButNotWritten) {
  const std::filesystem::path home =
      std::filesystem::path(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp") /
      ("headless-card-" + std::to_string(getpid()));
  std::filesystem::create_directories(home);
  const char* previousHome = std::getenv("HOME");
  const std::string keptHome = previousHome ? previousHome : "";
  setenv("HOME", home.c_str(), 1);
  ASSERT_EQ(app.RunScenario("tap StartBTN\ntap NewGameBTN\nwait 10\ntap CevapBTN\n"
                            "tap CardBTN\n" +  // not yet: the answer is still fading in
                            std::string("wait 1.2\ntap CardBTN\n"
                                        "expect CardToast text \"Kart kaydedilemedi\"\n")),
            Outcome::Ended)
      << app.out.str();
  if (previousHome) setenv("HOME", keptHome.c_str(), 1);
  const Lines cards = Matching(" card ");
  ASSERT_EQ(cards.size(), 1u) << app.out.str();
  EXPECT_NE(cards[0].find(" card " + (home / "Pictures/velmora-").string()), std::string::npos)
      << cards[0];
  EXPECT_FALSE(std::filesystem::exists(home / "Pictures"));
  std::filesystem::remove_all(home);
}

// The rating link and the privacy page leave the app: each says so on screen. The Extras share
// opens the share sheet, which needs no word of ours (and copies nothing).
TEST_F(AnswerActionsTest, TheLinksConfirmTheirPressBriefly) {
  ASSERT_EQ(app.RunScenario("tap ExtrasBTN\n"
                            "tap ShareBTN\nframes 1\nexpect CopiedToast active false\n"
                            "tap RateBTN\nexpect OpeningToast active true\n"
                            "expect OpeningToast text Açılıyor…\n"
                            "wait 2\n"
                            "expect CopiedToast active false\nexpect OpeningToast active false\n"
                            "tap ExtrasBackBTN\ntap AboutBTN\n"
                            "tap PrivacyBTN\nexpect OpeningToast active true\n"),
            Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(Matching("share ").size(), 1u);
  EXPECT_EQ(Matching("open-url ").size(), 2u);
}

}  // namespace
