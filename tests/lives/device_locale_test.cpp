// velmora reads numbers that an older version stored in the device's own format: a time stamp
// written as "3000,5" under a decimal-comma locale loads in the running app, not only in tests
// that set the locale themselves.

#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <locale>
#include <stdexcept>
#include <string>

#include "engine/prefs/PrefStore.h"
#include "lives/SecurePrefs.h"
#include "lives/VitalonConfig.h"

namespace {

namespace fs = std::filesystem;

// Runs velmora on `scenario` with the locale variables as `environment` sets them (the others
// empty) and returns what it printed.
std::string RunVelmoraIn(const std::string& environment, const fs::path& prefs,
                         const fs::path& scenario) {
  const std::string command = "LC_ALL= LANG= LC_NUMERIC= " + environment +
                              " '" VELMORA_EXE "' --headless" +
                              " --language tr --device-clock-ms 3600000 --prefs '" +
                              prefs.string() + "' --scenario '" + scenario.string() + "' 2>&1";
  std::string output;
  if (FILE* run = popen(command.c_str(), "r")) {
    char buffer[4096];
    while (std::fgets(buffer, sizeof buffer, run)) output += buffer;
    pclose(run);
  }
  return output;
}

// Runs velmora on `scenario` with LC_ALL set to `locale` and returns what it printed.
std::string RunVelmora(const std::string& locale, const fs::path& prefs, const fs::path& scenario) {
  return RunVelmoraIn("LC_ALL=" + locale, prefs, scenario);
}

class DeviceLocale : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmora-locale-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir = pattern;
    try {
      std::locale probe("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << "de_DE.UTF-8 is not installed (scripts/install-deps generates it)";
    }
    scenario = dir / "lives.scenario";
    std::ofstream(scenario) << "print lives\nquit\n";
  }
  void TearDown() override { fs::remove_all(dir); }

  // A store whose last regeneration was stored as "3000,5" seconds: 10 minutes before the
  // device clock that the runs use.
  fs::path StoreWithDecimalComma(const std::string& name) {
    const fs::path path = dir / name;
    auto store = engine::PrefStore::Open(path.string());
    engine::SetPrefs(store.get());
    velmora::SecurePrefs::Initialize(velmora::VitalonConfig::Password,
                                     velmora::VitalonConfig::PasswordSalt);
    velmora::SecurePrefs::SetInt("Amount_Life", 2);
    velmora::SecurePrefs::SetString("LastTimeAdded_Life", "3000,5");
    velmora::SecurePrefs::Save();
    engine::SetPrefs(nullptr);
    return path;
  }

  fs::path dir;
  fs::path scenario;  // prints the lives, then quits
};

TEST_F(DeviceLocale, AStampWrittenWithADecimalCommaLoadsUnderSuchALocale) {
  const std::string german = RunVelmora("de_DE.UTF-8", StoreWithDecimalComma("de.db"), scenario);
  EXPECT_NE(german.find("lives=2/3 state=Adding last-added=3000 now=3600"), std::string::npos)
      << german;
  // The app's own output keeps the '.' whatever the locale.
  EXPECT_NE(german.find("t=0.000 "), std::string::npos) << german;

  // Under C the comma is no decimal point: the stamp is unreadable and the period starts now.
  const std::string c = RunVelmora("C", StoreWithDecimalComma("c.db"), scenario);
  EXPECT_NE(c.find("lives=2/3 state=Adding last-added=3600 now=3600"), std::string::npos) << c;
}

// The number locale is found as setlocale finds LC_NUMERIC: LC_ALL, else LC_NUMERIC, else LANG,
// an empty one counting as unset; C, POSIX and C.UTF-8 read numbers as C does.
TEST_F(DeviceLocale, TheNumberLocaleComesFromTheVariablesInSetlocalesOrder) {
  const struct {
    const char* environment;
    const char* lastAdded;  // 3000: the stored "3000,5" was read; 3600: it was not (starts now)
  } cases[] = {
      {"LC_NUMERIC=de_DE.UTF-8", "3000"},
      {"LANG=de_DE.UTF-8", "3000"},
      {"LC_NUMERIC=de_DE.UTF-8 LANG=C", "3000"},
      {"LC_ALL=C LC_NUMERIC=de_DE.UTF-8", "3600"},
      {"LC_NUMERIC=C.UTF-8 LANG=de_DE.UTF-8", "3600"},
      {"LC_ALL=POSIX LANG=de_DE.UTF-8", "3600"},
      {"LANG=C.UTF-8", "3600"},
  };
  int store = 0;
  for (const auto& c : cases) {
    const std::string output = RunVelmoraIn(
        c.environment, StoreWithDecimalComma(std::to_string(store++) + ".db"), scenario);
    EXPECT_NE(
        output.find(std::string("lives=2/3 state=Adding last-added=") + c.lastAdded + " now=3600"),
        std::string::npos)
        << c.environment << "\n"
        << output;
  }
}

}  // namespace
