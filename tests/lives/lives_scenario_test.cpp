// The scenario commands of lives: "print lives", "print prefs" and the plain preference writes,
// before the app starts and while it runs.

#include <string>
#include <vector>

#include "LivesApp.h"

namespace lives_test {
namespace {

using Outcome = engine::ScenarioRunner::Outcome;
using Strings = std::vector<std::string>;

constexpr const char* kNoLives = R"({"objects": []})";

TEST_F(LivesApp, PrintLivesShowsTheValueAndTheClock) {
  auto& app = Open(3600, kLayout, false);
  ASSERT_EQ(app.RunScenario("print lives\nexpect lives state Full\n"), Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(Lines(" lives="), (Strings{"t=0.000 lives=3/3 state=Full last-added=3600 now=3600"}));
}

TEST_F(LivesApp, PrintLivesWithoutARuntimeHasNoState) {
  auto& app = Open(3600, kNoLives, false);
  ASSERT_EQ(app.RunScenario("print lives\n"), Outcome::Ended) << app.out.str();
  EXPECT_EQ(Lines(" lives="), (Strings{"t=0.000 lives=3/3 state=none last-added=0 now=0"}));
}

TEST_F(LivesApp, PrefCommandsWriteEntriesAsGivenAndPrintPrefsListsThemSorted) {
  auto& app = Open(3600, kNoLives, false);
  ASSERT_EQ(app.RunScenario("pref-text greeting \"merhaba \\\"dünya\\\"\"\n"
                            "pref-int LangEN 1\n"
                            "pref-int gone -7\n"
                            "print prefs\n"
                            "pref-delete gone\n"
                            "pref-text Zed plain\n"
                            "print prefs\n"),
            Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(Lines(" pref "), (Strings{
                                 "t=0.000 pref LangEN int=1",
                                 "t=0.000 pref gone int=-7",
                                 "t=0.000 pref greeting text=\"merhaba \\\"dünya\\\"\"",
                                 "t=0.000 pref LangEN int=1",
                                 "t=0.000 pref Zed text=\"plain\"",
                                 "t=0.000 pref greeting text=\"merhaba \\\"dünya\\\"\"",
                             }));
}

TEST_F(LivesApp, PrefCommandsAtTheTopRunBeforeTheAppStarts) {
  // A last-added record that does not decrypt, written before the runtime reads it: the start
  // treats it as absent and stores the current second in its place.
  auto& app = Open(3600, kLayout, false);
  const std::string name = EncryptedName("LastTimeAdded_Life");
  ASSERT_EQ(app.RunScenario("pref-text " + name + " tampered\nexpect lives last-added 3600\n"),
            Outcome::Ended)
      << app.out.str();
  // Written after the start, the tampered text would still be there.
  EXPECT_EQ(StoredText("LastTimeAdded_Life"), "3600");
}

TEST_F(LivesApp, PrefIntTakesOnlyWholeNumbers) {
  auto& app = Open(3600, kNoLives, false);
  EXPECT_EQ(app.RunScenario("pref-int LangEN one\n"), Outcome::Failed);
  EXPECT_EQ(Lines("scenario "),
            (Strings{"scenario test.scenario:1: pref-int takes a 32-bit whole number, not one"}));
}

TEST_F(LivesApp, TheSecretsNeverReachTheOutput) {
  Store({"1", "100", "100"});
  auto& app = Open(40'000, kLayout, false);
  ASSERT_EQ(app.RunScenario("wait 2\npause\nsleep 60\nresume\nprint prefs\nprint lives\nquit\n"),
            Outcome::Quit)
      << app.out.str();
  const std::string out = app.out.str();
  EXPECT_EQ(out.find(velmora::VitalonConfig::Password), std::string::npos);
  EXPECT_EQ(out.find(velmora::VitalonConfig::PasswordSalt), std::string::npos);
}

}  // namespace
}  // namespace lives_test
