// One running app per store, through the real command line: a window holds its store, and every
// other start on that store (headless, a window, a window about to answer a question) prints one
// line and exits with status 3, leaving the store as it was; a start on another store runs; a
// kill of the first lets the next start at once; a lock that cannot be taken is said and the app
// runs all the same.

#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "Command.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using Result = testing_support::CommandResult;
using testing_support::RunCommand;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Waits (a bounded number of short sleeps, not a measure of speed) until `done` holds.
bool Eventually(const std::function<bool()>& done) {
  for (int i = 0; i < 3000; ++i) {
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Whether some process holds the lock of the store at `store`.
bool LockHeld(const std::string& store) {
  const int fd = ::open((store + ".lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);  // also lets go of the lock if we just took it
  return held;
}

const std::string kHeadless = VELMORA_EXE " --headless";

class SingleInstance : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string dir = (fs::temp_directory_path() / "velmora-single-XXXXXX").string();
    ASSERT_NE(mkdtemp(dir.data()), nullptr);
    dir_ = dir;
    std::ofstream(dir_ / "quit.scenario") << "quit\n";
    std::ofstream(dir_ / "hold.scenario") << "wait 600\nquit\n";
    std::ofstream(dir_ / "answer.scenario")
        << "tap StartBTN\ntap NewGameBTN\nwait 11\ntap CevapBTN\nwait 3\nquit\n";
    std::ofstream(dir_ / "lives.scenario") << "print lives\nquit\n";
  }
  void TearDown() override {
    if (first_ > 0) {
      ::kill(first_, SIGKILL);
      ::waitpid(first_, nullptr, 0);
    }
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove_all(dir_);
  }

  std::string Path(const char* name) const { return (dir_ / name).string(); }
  // A window on SDL's offscreen driver; the GL programs it keeps go to the test's folder, not to
  // the user's cache.
  std::string Window() const {
    return "env XDG_CACHE_HOME=" + Path("cache") +
           " SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " VELMORA_EXE;
  }

  // Starts a window on `store` that runs until it is killed; its output goes to first.log.
  void StartFirst(const std::string& store) {
    const std::string command = "exec " + Window() + " --language en --prefs " + store +
                                " --scenario " + Path("hold.scenario") + " >" + Path("first.log") +
                                " 2>&1";
    const char* argv[] = {"sh", "-c", command.c_str(), nullptr};
    ASSERT_EQ(posix_spawn(&first_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ),
              0);
    ASSERT_TRUE(Eventually([&] { return LockHeld(store); })) << ReadFile(Path("first.log"));
  }

  fs::path dir_;
  pid_t first_ = -1;
};

TEST_F(SingleInstance, ASecondStartOnTheSameStoreSaysSoAndExits) {
  const std::string store = Path("prefs.db");
  ASSERT_EQ(
      RunCommand(kHeadless + " --prefs " + store + " --scenario " + Path("answer.scenario")).status,
      0);  // a store at 2 of 3 lives
  const std::string before = ReadFile(store);
  StartFirst(store);

  const std::string running = "velmora: already running with " + store + "\n";
  const struct {
    const char* what;
    std::string command;
  } seconds[] = {
      {"headless", kHeadless + " --prefs " + store + " --scenario " + Path("quit.scenario")},
      {"a window", Window() + " --prefs " + store},
      {"a window that would answer",
       Window() + " --prefs " + store + " --scenario " + Path("answer.scenario")},
  };
  for (const auto& second : seconds) {
    SCOPED_TRACE(second.what);
    const Result run = RunCommand(second.command);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.output, running);
  }
  // A window that asked brought the running one to the front.
  EXPECT_TRUE(Eventually([&] {
    return ReadFile(Path("first.log")).find("another start on this store asked for the window") !=
           std::string::npos;
  })) << ReadFile(Path("first.log"));

  // Another store is another app's.
  const Result other = RunCommand(kHeadless + " --prefs " + Path("other.db") + " --scenario " +
                                  Path("lives.scenario"));
  EXPECT_EQ(other.status, 0) << other.output;
  EXPECT_NE(other.output.find("lives=3/3"), std::string::npos) << other.output;

  // Killed, the first lets the next start at once, on the store as the first left it.
  ::kill(first_, SIGKILL);
  ::waitpid(first_, nullptr, 0);
  first_ = -1;
  EXPECT_EQ(ReadFile(store), before) << "a second start wrote to the store";
  const Result next =
      RunCommand(kHeadless + " --prefs " + store + " --scenario " + Path("lives.scenario"));
  EXPECT_EQ(next.status, 0) << next.output;
  EXPECT_NE(next.output.find("lives=2/3"), std::string::npos) << next.output;
}

// Where the lock cannot be taken the app says why and runs: the store beside it either cannot be
// written (a read-only folder) or the lock's name is taken by something that is not ours.
TEST_F(SingleInstance, ALockThatCannotBeTakenIsSaidAndTheAppRuns) {
  const std::string store = Path("prefs.db");
  ASSERT_EQ(
      RunCommand(kHeadless + " --prefs " + store + " --scenario " + Path("quit.scenario")).status,
      0);
  fs::remove(store + ".lock");
  const struct {
    const char* what;
    std::function<void()> make;
    std::string prefix;  // runs the app as a user the folder's modes apply to
    std::string reason;
  } cases[] = {
      {"a folder in its place", [&] { fs::create_directory(store + ".lock"); }, "",
       "is a directory"},
      {"a link in its place", [&] { fs::create_symlink(Path("elsewhere"), store + ".lock"); }, "",
       "too many levels of symbolic links"},
      {"a read-only folder",
       [&] { fs::permissions(dir_, fs::perms::owner_read | fs::perms::owner_exec); },
       "setpriv --inh-caps=-all --bounding-set=-all ", "permission denied"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.make();
    const Result run = RunCommand(c.prefix + kHeadless + " --prefs " + store + " --scenario " +
                                  Path("lives.scenario"));
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output.rfind("velmora: cannot lock " + store + ".lock: " + c.reason +
                                   "; a second start on this store is not kept out\n",
                               0),
              0u)
        << run.output;
    EXPECT_NE(run.output.find("lives=3/3"), std::string::npos) << run.output;
    fs::permissions(dir_, fs::perms::owner_all);
    fs::remove(store + ".lock");
  }
}

}  // namespace
