// Program binaries kept between starts: what is stored loads back as it was, and any file that is
// not a whole record for the very key asked for is a miss (the program is then compiled again); a
// start that died while the GL took one drops them all; the folder is the user's own and private,
// and nothing planted in it is written through.

#include "engine/render/ProgramCache.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;
using engine::ProgramCache;

class ProgramCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string note;
    ASSERT_TRUE(cache.Open(note)) << note;
    EXPECT_EQ(note, "");
  }
  void TearDown() override { fs::remove_all(root); }
  static fs::perms Mode(const fs::path& path) {
    return fs::symlink_status(path).permissions() & fs::perms::mask;
  }

  std::string ReadAll(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  void WriteAll(const std::string& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  }

  const fs::path root =
      fs::temp_directory_path() / ("velmora-programs-" + std::to_string(getpid()));
  const fs::path folder = root / "programs";
  ProgramCache cache{folder.string()};
  const ProgramCache::Binary binary{0x8741, {1, 2, 3, 250, 0, 7}};
};

TEST_F(ProgramCacheTest, WhatIsStoredLoadsBackUnderItsKeyOnly) {
  EXPECT_FALSE(cache.Load("ui"));  // nothing yet
  EXPECT_EQ(Mode(folder), fs::perms::owner_all);
  ASSERT_TRUE(cache.Store("ui", binary));
  EXPECT_EQ(cache.Load("ui"), binary);
  EXPECT_FALSE(cache.Load("rounded"));
  // A program stored again replaces the last, and nothing written aside is left behind.
  const ProgramCache::Binary other{0x8742, {9}};
  ASSERT_TRUE(cache.Store("ui", other));
  EXPECT_EQ(ProgramCache(folder.string()).Load("ui"), other);
  EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), 1);
}

TEST_F(ProgramCacheTest, AFileThatIsNotAWholeRecordOfTheKeyIsAMiss) {
  ASSERT_TRUE(cache.Store("ui", binary));
  const std::string file = cache.File("ui");
  const std::string whole = ReadAll(file);
  const std::size_t header = whole.size() - binary.bytes.size();  // up to the binary's first byte
  struct Case {
    const char* what;
    std::string bytes;
  };
  std::string otherMagic = whole;
  otherMagic[0] = 'V';
  std::string longerKey = whole;
  longerKey[whole.find('\n') + 1] += 1;  // the key's length, its lowest byte first
  const Case cases[] = {
      {"empty", ""},
      {"cut in the first line", whole.substr(0, 5)},
      {"cut in the key's length", whole.substr(0, whole.find('\n') + 3)},
      {"cut in the key", whole.substr(0, header - 6)},
      {"cut before the binary", whole.substr(0, header)},
      {"another first line", otherMagic},
      {"a key's length one more", longerKey},
  };
  for (const Case& c : cases) {
    WriteAll(file, c.bytes);
    EXPECT_FALSE(cache.Load("ui")) << c.what;
  }
  // Another key whose file name happens to be this one's.
  WriteAll(file, whole);
  fs::rename(file, cache.File("rounded"));
  EXPECT_FALSE(cache.Load("rounded"));
}

TEST_F(ProgramCacheTest, AStartThatDiedWhileTheGlTookOneDropsThemAll) {
  ASSERT_TRUE(cache.Store("ui", binary));
  ASSERT_TRUE(cache.Store("rounded", binary));
  ASSERT_TRUE(cache.BeginTrial());
  EXPECT_FALSE(ProgramCache(folder.string()).BeginTrial()) << "one at a time";
  cache.EndTrial();
  ProgramCache next(folder.string());
  std::string note;
  ASSERT_TRUE(next.Open(note));
  EXPECT_EQ(note, "") << "a trial that ended leaves nothing behind";
  EXPECT_EQ(next.Load("ui"), binary);

  // The process dies between the two.
  ASSERT_TRUE(next.BeginTrial());
  ProgramCache after(folder.string());
  ASSERT_TRUE(after.Open(note));
  EXPECT_NE(note.find("ended while loading"), std::string::npos) << note;
  EXPECT_FALSE(after.Load("ui"));
  EXPECT_FALSE(after.Load("rounded"));
  EXPECT_FALSE(fs::exists(after.Marker()));
  ASSERT_TRUE(after.Store("ui", binary));
  EXPECT_EQ(after.Load("ui"), binary);
}

TEST_F(ProgramCacheTest, TheFolderIsTheUsersOwnAndPrivate) {
  // A folder others could read is made private.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::group_read | fs::perms::others_exec);
  std::string note;
  ProgramCache reopened(folder.string());
  ASSERT_TRUE(reopened.Open(note));
  EXPECT_NE(note.find("0700"), std::string::npos) << note;
  EXPECT_EQ(Mode(folder), fs::perms::owner_all);

  // A link in the folder's place keeps nothing, and writes nothing where it points.
  const fs::path elsewhere = root / "elsewhere";
  fs::create_directories(elsewhere);
  const fs::path linked = root / "linked";
  fs::create_directory_symlink(elsewhere, linked);
  ProgramCache throughLink(linked.string());
  EXPECT_FALSE(throughLink.Open(note));
  EXPECT_NE(note.find("link"), std::string::npos) << note;
  EXPECT_FALSE(throughLink.Enabled());
  EXPECT_FALSE(throughLink.Store("ui", binary));
  EXPECT_TRUE(fs::is_empty(elsewhere));
}

TEST_F(ProgramCacheTest, NothingPlantedInTheFolderIsWrittenThrough) {
  const fs::path victim = root / "victim";
  WriteAll(victim.string(), "keep me");
  // At the name a file is written aside under, at its own name, and at the marker's.
  const std::string file = cache.File("ui");
  for (const std::string& planted : {file + "." + std::to_string(getpid()), file}) {
    fs::remove(planted);
    fs::create_symlink(victim, planted);
    ASSERT_TRUE(cache.Store("ui", binary)) << planted;
    EXPECT_EQ(ReadAll(victim.string()), "keep me") << planted;
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(cache.Load("ui"), binary);
  }
  fs::create_symlink(victim, cache.Marker());
  EXPECT_FALSE(cache.BeginTrial());
  EXPECT_EQ(ReadAll(victim.string()), "keep me");
}

TEST_F(ProgramCacheTest, WithoutAWritableFolderNothingIsKept) {
  ProgramCache none("");
  std::string note;
  EXPECT_FALSE(none.Open(note));
  EXPECT_FALSE(none.Enabled());
  EXPECT_FALSE(none.Store("ui", binary));
  EXPECT_FALSE(none.Load("ui"));
  // A folder that cannot be made: its parent is a file.
  fs::create_directories(folder);
  WriteAll((folder / "file").string(), "x");
  ProgramCache blocked((folder / "file" / "programs").string());
  EXPECT_FALSE(blocked.Open(note));
  EXPECT_NE(note.find("cannot make it"), std::string::npos) << note;
  EXPECT_FALSE(blocked.Store("ui", binary));
  EXPECT_FALSE(blocked.Load("ui"));
}

}  // namespace
