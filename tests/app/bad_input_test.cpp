// The command line and the files it names, as a user might get them wrong: each mistake ends
// with a message naming the option or the file, and no number reaches the app out of range.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Command.h"
#include "Harness.h"

namespace {

using Result = testing_support::CommandResult;

// Runs velmora headless with `args` (already quoted for the shell).
Result Velmora(const std::string& args) {
  // VELMORA_EXE has to be a string literal, as it is joined to the text after it at compile time.
  // The language is fixed because the table expects English messages.
  return testing_support::RunCommand(VELMORA_EXE " --headless --language en " + args);
}

// One row of the table. Both `args` and `message` may contain DIR, which is replaced by the test's
// folder before use; `status` is the exit status expected.
struct BadInput {
  const char* what;
  std::string args;
  int status;
  std::string message;
  // GoogleTest finds this by argument-dependent lookup and prints the row's name where it would
  // otherwise dump the struct's bytes.
  friend void PrintTo(const BadInput& bad, std::ostream* os) { *os << bad.what; }
};

class BadInputTest : public ::testing::TestWithParam<BadInput> {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("velmora-bad-input-" + testing_support::CaseName(GetParam().what));
    // Clears what an interrupted run may have left, so that no old p.db is picked up.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir / "folder");
    // A valid scenario for the rows where only the store is wrong. The temporary stream closes at
    // the end of the statement, so the text is on disk before velmora starts.
    std::ofstream(dir / "quit.scenario") << "quit\n";
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  // The case's arguments with DIR standing for the test's folder.
  std::string Args() const {
    std::string args = GetParam().args;
    // Each pass searches again from the start, so the loop ends only if the folder's path has no
    // DIR in it. "--prefs DIR/p.db --scenario DIR/folder" takes two passes.
    for (std::size_t at; (at = args.find("DIR")) != std::string::npos;)
      args.replace(at, 3, dir.string());
    return args;
  }
  std::filesystem::path dir;
};

TEST_P(BadInputTest, EndsWithAMessageNamingIt) {
  const Result run = Velmora(Args());
  EXPECT_EQ(run.status, GetParam().status) << run.output;
  std::string message = GetParam().message;
  for (std::size_t at; (at = message.find("DIR")) != std::string::npos;)
    message.replace(at, 3, dir.string());
  // A substring is enough, as other output may surround the message.
  EXPECT_NE(run.output.find(message), std::string::npos) << run.output;
}

// The clock value is the largest signed 64-bit number, so it still fits the type and tests the
// range limit. The '' pairs reach velmora as empty arguments through the shell.
INSTANTIATE_TEST_SUITE_P(
    Table, BadInputTest,
    ::testing::Values(
        BadInput{"device clock past the range", "--device-clock-ms 9223372036854775807", 2,
                 "velmora: --device-clock-ms needs a count of milliseconds from 0 to "
                 "1000000000000000, not 9223372036854775807"},
        BadInput{"empty store name", "--prefs ''", 2,
                 "velmora: --prefs needs a file name, not an empty one"},
        BadInput{"empty scenario name", "--scenario ''", 2,
                 "velmora: --scenario needs a file name, not an empty one"},
        BadInput{"store is a folder", "--prefs DIR/folder --scenario DIR/quit.scenario", 2,
                 "velmora: preference store DIR/folder: is a directory, not a file"},
        BadInput{"store is a device", "--prefs /dev/zero --scenario DIR/quit.scenario", 2,
                 "velmora: preference store /dev/zero: is not a regular file"},
        BadInput{"scenario is a folder", "--prefs DIR/p.db --scenario DIR/folder", 1,
                 "scenario DIR/folder:0: is a directory, not a file"},
        BadInput{"scenario is a device", "--prefs DIR/p.db --scenario /dev/zero", 1,
                 "scenario /dev/zero:0: is not a regular file"},
        BadInput{"scenario missing", "--prefs DIR/p.db --scenario DIR/none.scenario", 1,
                 "scenario DIR/none.scenario:0: cannot open the file: No such file or directory"}),
    [](const auto& info) { return testing_support::CaseName(info.param.what); });

// The largest start the command line takes, and the longest sleep after it, still add up.
TEST(ClockSums, TheLatestStartAndTheLongestSleepsStayExact) {
  const auto dir = std::filesystem::temp_directory_path() / "velmora-clock-sums";
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  std::ofstream(dir / "late.scenario")
      << "pause\nsleep 5e11\nsleep 5e11\nresume\nframes 60\nprint lives\nquit\n";
  const Result run =
      Velmora("--device-clock-ms 1000000000000000 --prefs " + (dir / "p.db").string() +
              " --scenario " + (dir / "late.scenario").string());
  EXPECT_EQ(run.status, 0) << run.output;
  // 1000000000000000 ms is 1e12 s, and two sleeps of 5e11 s add another 1e12, giving 2e12. The
  // space before and the newline after make the whole number match, digit for digit.
  EXPECT_NE(run.output.find(" now=2000000000000\n"), std::string::npos) << run.output;
  // Reached even when a check above fails, since EXPECT, unlike ASSERT, does not leave the test.
  std::filesystem::remove_all(dir);
}

}  // namespace
