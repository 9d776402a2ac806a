// Program binaries kept between starts: what is stored loads back as it was, and any file that is
// not a whole record for the very key asked for is a miss (the program is then compiled again).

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
  void TearDown() override { fs::remove_all(root); }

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
  EXPECT_FALSE(cache.Load("ui"));  // nothing yet, not even the folder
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

TEST_F(ProgramCacheTest, WithoutAWritableFolderNothingIsKept) {
  ProgramCache none("");
  EXPECT_FALSE(none.Enabled());
  EXPECT_FALSE(none.Store("ui", binary));
  EXPECT_FALSE(none.Load("ui"));
  // A folder that cannot be made: its parent is a file.
  fs::create_directories(folder);
  WriteAll((folder / "file").string(), "x");
  ProgramCache blocked((folder / "file" / "programs").string());
  EXPECT_FALSE(blocked.Store("ui", binary));
  EXPECT_FALSE(blocked.Load("ui"));
}

}  // namespace
