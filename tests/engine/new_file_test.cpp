// A file written whole where nothing stood: what stands at the name (a file, a link) is left as
// it was, and a write that does not reach the end leaves no file behind.

#include "engine/core/NewFile.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::NewFile;
using engine::WriteNewFile;

class NewFileTest : public ::testing::Test {
 protected:
  void SetUp() override { fs::create_directories(folder); }
  void TearDown() override { fs::remove_all(folder); }
  static std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  const fs::path folder =
      fs::path(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp") /
      ("velmora-new-file-" + std::to_string(getpid()));
};

TEST_F(NewFileTest, WritesEveryByteWithItsModeAndNeverOverWhatStandsThere) {
  const std::string bytes(300000, 'x');
  std::string error;
  ASSERT_EQ(WriteNewFile((folder / "private").string(), bytes, 0600, error), NewFile::Written)
      << error;
  EXPECT_EQ(ReadAll(folder / "private"), bytes);
  EXPECT_EQ(fs::status(folder / "private").permissions() & fs::perms::mask,
            fs::perms::owner_read | fs::perms::owner_write);

  const fs::path victim = folder / "victim";
  std::ofstream(victim) << "keep me";
  fs::create_symlink(victim, folder / "link");
  fs::create_symlink(folder / "nowhere", folder / "dangling");
  for (const char* name : {"victim", "link", "dangling"}) {
    const std::string path = (folder / name).string();
    EXPECT_EQ(WriteNewFile(path, "new", 0644, error), NewFile::Taken) << name;
    EXPECT_EQ(error, "cannot create " + path + ": File exists");
  }
  EXPECT_EQ(ReadAll(victim), "keep me");
  EXPECT_FALSE(fs::exists(folder / "nowhere"));

  const std::string inMissing = (folder / "missing" / "file").string();
  EXPECT_EQ(WriteNewFile(inMissing, "new", 0644, error), NewFile::Failed);
  EXPECT_EQ(error, "cannot create " + inMissing + ": No such file or directory");
}

TEST_F(NewFileTest, AWriteCutShortLeavesNoFile) {
  // The file size limit stops the write after its first bytes, as a full disk would.
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit small{4, RLIM_INFINITY};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const std::string path = (folder / "cut").string();
  std::string error;
  EXPECT_EQ(WriteNewFile(path, "more than four bytes", 0644, error), NewFile::Failed);
  EXPECT_EQ(error, "cannot write " + path + ": File too large (the partial file was removed)");
  EXPECT_FALSE(fs::exists(fs::symlink_status(path)));
  const rlimit any{RLIM_INFINITY, RLIM_INFINITY};
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &any), 0);
}

}  // namespace
