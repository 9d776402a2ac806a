// The music and sound switches: the stored choice silences the right sounds from the first frame,
// a switch applies at once, and the choice is there at the next start.

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "Harness.h"
#include "PrintedName.h"

namespace {

using Lines = std::vector<std::string>;
using Outcome = engine::ScenarioRunner::Outcome;
using testing_support::Harness;

struct Stored {
  std::optional<int> musicOn, soundOn;
  bool music, sound;  // what is heard
  friend void PrintTo(const Stored& c, std::ostream* os) {
    *os << "MusicOn " << (c.musicOn ? std::to_string(*c.musicOn) : "absent") << ", SoundOn "
        << (c.soundOn ? std::to_string(*c.soundOn) : "absent");
  }
};

class StoredSwitches : public ::testing::TestWithParam<Stored> {};

// Through a whole question: the music at start, the clicks, the countdown and the poof.
TEST_P(StoredSwitches, SilenceTheirSoundsFromTheStart) {
  const Stored& c = GetParam();
  Harness app;
  if (c.musicOn) app.prefs->SetInt("MusicOn", *c.musicOn);
  if (c.soundOn) app.prefs->SetInt("SoundOn", *c.soundOn);
  ASSERT_EQ(app.LoadMain(false), "");
  ASSERT_EQ(app.RunScenario("click ExtrasBTN\n"
                            "expect MusicTog value " +
                            std::string(c.music ? "true" : "false") +
                            "\n"
                            "expect SoundTog value " +
                            (c.sound ? "true" : "false") +
                            "\n"
                            "click ExtrasBackBTN\nclick StartBTN\nclick NewGameBTN\nwait 10\n"
                            "click CevapBTN\nwait 2\n"),
            Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(app.Matching("sound Music").size(), c.music ? 1u : 0u);
  const Lines effects = [&] {
    Lines all = app.Matching("sound ");
    std::erase_if(all, [](const std::string& l) { return l.ends_with("sound Music"); });
    return all;
  }();
  EXPECT_EQ(effects.empty(), !c.sound) << app.out.str();
  // The sound players are still made and removed as before, heard or not.
  EXPECT_EQ(app.Matching("spawn Beeper").size(), app.Matching("remove Beeper").size());
  EXPECT_GE(app.Matching("spawn Beeper").size(), 5u);
}

INSTANTIATE_TEST_SUITE_P(Prefs, StoredSwitches,
                         ::testing::Values(Stored{std::nullopt, std::nullopt, true, true},
                                           Stored{0, 1, false, true}, Stored{1, 0, true, false},
                                           Stored{0, 0, false, false},
                                           // Only 0 is off: a foreign value keeps the sound.
                                           Stored{7, -1, true, true}),
                         testing_support::PrintedName{});

TEST(SoundSwitches, ApplyAtOnceAndAtTheNextStart) {
  const std::string path = ::testing::TempDir() + "sound_switches_prefs.db";
  std::remove(path.c_str());
  {
    Harness app({}, engine::PrefStore::Open(path));
    ASSERT_EQ(app.LoadMain(false), "");
    ASSERT_EQ(app.RunScenario("click ExtrasBTN\n"
                              "toggle MusicTog off\n"
                              "toggle SoundTog off\n"
                              "click ExtrasBackBTN\n"
                              "frames 1\n"),
              Outcome::Ended)
        << app.out.str();
    EXPECT_EQ(app.Matching("sound Music").size(), 1u);  // only at the start
    EXPECT_EQ(app.Matching("sound Click").size(), 1u);  // opening Extras, before the switch
    EXPECT_EQ(app.prefs->GetInt("MusicOn", -1), 0);
    EXPECT_EQ(app.prefs->GetInt("SoundOn", -1), 0);
  }
  {
    Harness app({}, engine::PrefStore::Open(path));
    ASSERT_EQ(app.LoadMain(false), "");
    ASSERT_EQ(app.RunScenario("click ExtrasBTN\n"
                              "expect MusicTog value false\n"
                              "expect SoundTog value false\n"
                              "toggle MusicTog on\n"
                              "toggle SoundTog on\n"
                              "click ExtrasBackBTN\n"),
              Outcome::Ended)
        << app.out.str();
    // The music starts the moment its switch is on; the next click is heard.
    EXPECT_EQ(app.Matching("sound "), (Lines{"t=0.000 sound Music", "t=0.000 sound Click"}));
    EXPECT_EQ(app.prefs->GetInt("MusicOn", -1), 1);
    EXPECT_EQ(app.prefs->GetInt("SoundOn", -1), 1);
  }
  std::remove(path.c_str());
}

}  // namespace
