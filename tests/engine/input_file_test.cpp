// Reading a checked input file whole: every byte, whatever the size, and nothing past the cap.

#include "engine/core/InputFile.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

TEST(InputFile, ReadsEveryByteOfFilesOfAnySize) {
  const auto path =
      std::filesystem::temp_directory_path() / ("velmora-input-file-" + std::to_string(getpid()));
  // The sizes include an empty file and both sides of the 65536 boundary.
  for (const std::size_t size : {0, 1, 4095, 65536, 65537, 300000}) {
    std::string bytes(size, '\0');
    // i * 7 alone repeats every 256 bytes; adding i / 251 shifts the pattern, so a block read
    // twice or skipped shows up.
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>(i * 7 + i / 251);
    std::ofstream(path, std::ios::binary) << bytes;
    // Text left in the output must be replaced, not added to.
    std::string text = "left from before", error;
    ASSERT_TRUE(engine::ReadInputFile(path.string(), size, text, error)) << size << ": " << error;
    EXPECT_EQ(text, bytes) << size;
    EXPECT_EQ(engine::CheckInputFile(path.string(), size), "");
    // An empty file has no smaller cap, and 0 - 1 would wrap.
    if (size > 0) {
      EXPECT_FALSE(engine::ReadInputFile(path.string(), size - 1, text, error)) << size;
      EXPECT_EQ(error, "is larger than " + engine::SizeText(size - 1));
    }
  }
  std::filesystem::remove(path);
}

}  // namespace
