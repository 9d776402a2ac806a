// A start on saved preferences that cannot be read: the store moves the file aside and starts
// afresh, and the first screen says so in the user's language for a few seconds, without getting
// in the way of a tap. The next start, on the fresh store, says nothing.

#include <gtest/gtest.h>
#include <stdlib.h>  // mkdtemp

#include <filesystem>
#include <fstream>
#include <string>

#include "Harness.h"
#include "engine/prefs/PrefStore.h"

namespace {

namespace fs = std::filesystem;
using Outcome = engine::ScenarioRunner::Outcome;

class DamagedStore : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string dir = (fs::temp_directory_path() / "velmora-damaged-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr) << dir;
    dir_ = dir;
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
};

TEST_F(DamagedStore, TheFirstScreenSaysTheStoreStartedAfreshOnceInTheUsersLanguage) {
  struct Case {
    const char* language;
    const char* notice;
  };
  const Case cases[] = {
      {"en",
       "The saved preferences could not be read. A copy was kept and the app started "
       "afresh."},
      {"tr", "Kayıtlı tercihler okunamadı. Bir kopyası saklandı ve uygulama baştan başladı."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    const std::string path = (dir_ / (std::string(c.language) + ".db")).string();
    std::ofstream(path) << "these are not the saved preferences, just some text\n";
    {
      testing_support::Harness app({.language = c.language}, engine::PrefStore::Open(path));
      ASSERT_EQ(app.LoadMain(false), "");
      // Read over Title, still there over Start (the tap goes through), gone after its seconds.
      EXPECT_EQ(app.RunScenario("frames 1\n"
                                "expect StoreNoticeToast active true\n"
                                "expect StoreNoticeToast text \"" +
                                std::string(c.notice) +
                                "\"\n"
                                "expect lives lives 3/3\n"
                                "tap StartBTN\nframes 1\n"
                                "expect screen screen \"Start Screen\"\n"
                                "wait 4\n"
                                "expect StoreNoticeToast active true\n"
                                "wait 1.5\n"
                                "expect StoreNoticeToast active false\n"
                                "quit\n"),
                Outcome::Quit)
          << app.out.str();
    }
    EXPECT_TRUE(fs::exists(path + ".corrupt-1"));
    {
      testing_support::Harness app({.language = c.language}, engine::PrefStore::Open(path));
      ASSERT_EQ(app.LoadMain(false), "");
      EXPECT_EQ(app.RunScenario("frames 1\nexpect StoreNoticeToast active false\n"
                                "wait 1\nexpect StoreNoticeToast active false\nquit\n"),
                Outcome::Quit)
          << app.out.str();
    }
  }
}

}  // namespace
