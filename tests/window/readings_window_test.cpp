// My readings in a real window: the list scrolls by the mouse wheel, the arrow keys and a mouse
// drag, each sent by xdotool as a user's hand would, through SDL's events.

#include <regex>

#include "WindowRun.h"
#include "engine/prefs/PrefStore.h"

namespace {

// The "scroll=OFFSET/MAX" offsets of each "print ReadingsList" so far.
std::vector<double> Offsets(const std::string& log) {
  std::vector<double> offsets;
  const std::regex scroll(R"(ReadingsList active=true .*scroll=([0-9.e+-]+)/)");
  for (std::sregex_iterator it(log.begin(), log.end(), scroll), end; it != end; ++it)
    offsets.push_back(std::stod((*it)[1]));
  return offsets;
}

TEST_F(WindowTest, TheReadingsListScrollsByWheelKeysAndDrag) {
  if (FindOnPath("Xvfb").empty() || FindOnPath("xdotool").empty())
    GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/install-deps installs them)";
  XServer x(dir.string());
  if (x.Display().empty()) GTEST_SKIP() << "Xvfb does not start here; see " << dir << "/xvfb.log";
  const std::string prefs = (dir / "prefs.db").string();
  {
    const auto store = engine::PrefStore::Open(prefs);
    for (int i = 1; i <= 30; ++i) store->AddReading({i, "love", "tr", "cevap"}, 100);
  }
  // Each print waits for the test's input before it: the scenario's waits give it the time.
  const std::string scenario = Scenario("readings.scenario",
                                        "click ExtrasBTN\nclick ReadingsBTN\nwait 1\n"
                                        "print ReadingsList\nwait 6\n"
                                        "print ReadingsList\nwait 8\n"
                                        "print ReadingsList\nquit\n");
  const std::string log = (dir / "velmora.log").string();
  Child app({VELMORA_EXE, "--prefs", prefs, "--scenario", scenario},
            AppEnv({{"DISPLAY", x.Display()}, {"SDL_VIDEODRIVER", ""}}), log);
  ASSERT_TRUE(app.Started());
  auto xdotool = [&](const std::string& args) {
    const std::string command = "DISPLAY=" + x.Display() + " xdotool " + args;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  };
  auto waitForPrints = [&](std::size_t count) {
    const auto start = Clock::now();
    while (Offsets(ReadText(log)).size() < count &&
           Clock::now() - start < std::chrono::duration<double>(kScreenTimeout))
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return Offsets(ReadText(log)).size() >= count;
  };
  // The list's middle, in window pixels (the window is the layout's size, at the top left).
  const auto [listX, listY] = screen.Point("ReadingsList");
  ASSERT_TRUE(waitForPrints(1)) << ReadText(log);
  // Three notches towards the user, then the down arrow.
  xdotool("mousemove " + std::to_string(listX) + " " + std::to_string(listY) +
          " click --repeat 3 --delay 50 5 key Down");
  ASSERT_TRUE(waitForPrints(2)) << ReadText(log);
  // A drag upwards with the mouse, from a row's share button or its text alike.
  xdotool("mousemove " + std::to_string(listX) + " " + std::to_string(listY + 150) +
          " mousedown 1 mousemove " + std::to_string(listX) + " " + std::to_string(listY + 50) +
          " mousemove " + std::to_string(listX) + " " + std::to_string(listY - 100) + " mouseup 1");
  EXPECT_EQ(app.Wait(60), 0) << ReadText(log);
  const std::vector<double> offsets = Offsets(ReadText(log));
  ASSERT_EQ(offsets.size(), 3u) << ReadText(log);
  EXPECT_EQ(offsets[0], 0);
  EXPECT_EQ(offsets[1], 3 * 72 + 96) << "three notches of the wheel and one arrow key";
  EXPECT_GE(offsets[2], offsets[1] + 250) << "a drag of 250 pixels";
}

}  // namespace
