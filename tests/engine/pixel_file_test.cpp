// Pixel files: what is written reads back the same, anything else is refused; and the ones the
// build stores hold exactly what their PNGs decode to.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Assets.h"
#include "engine/core/PixelFile.h"
#include "engine/render/ImageFile.h"

namespace {

namespace fs = std::filesystem;

class PixelFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("velmora-pixel-files-" + std::to_string(getpid()));
    fs::create_directories(dir);
  }
  // Runs after a failed ASSERT too, so the broken files do not stay behind.
  void TearDown() override { fs::remove_all(dir); }
  std::string Path(const std::string& name) const { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(PixelFiles, WhatIsWrittenReadsBackAndAnythingElseIsRefused) {
  // The sides differ so that a swapped width and height cannot pass.
  const int w = 3, h = 2;
  std::vector<std::uint8_t> rgba(w * h * 4);
  // The 24 values are all different even after wrapping at 256, because 37 is odd, so any two
  // swapped bytes are noticed.
  for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 37);
  std::string error;
  ASSERT_TRUE(engine::WritePixelFile(Path("good.rgba"), w, h, rgba.data(), error)) << error;
  int width = 0, height = 0;
  std::vector<std::uint8_t> read;
  ASSERT_TRUE(engine::ReadPixelFile(Path("good.rgba"), width, height, read, error)) << error;
  EXPECT_EQ(width, w);
  EXPECT_EQ(height, h);
  EXPECT_EQ(read, rgba);

  std::ifstream in(Path("good.rgba"), std::ios::binary);
  // The good file is the raw material for the broken ones: 8 bytes of magic, 4 of width, 4 of
  // height, and the pixels from byte 16 on.
  const std::string good((std::istreambuf_iterator<char>(in)), {});
  // Each entry spoils one thing. A missing row takes off 3 * 4 = 12 bytes. The zero width is built
  // with a count, since a literal would end at its first zero byte. The huge sides must be refused
  // by comparing them with the bytes present, and their product does not fit in 32 bits.
  const struct {
    const char* what;
    std::string bytes;
  } broken[] = {
      {"empty", ""},
      {"the header cut short", good.substr(0, 12)},
      {"a row missing", good.substr(0, good.size() - w * 4)},
      {"a byte too many", good + "x"},
      {"another magic", "VPIXELS2" + good.substr(8)},
      {"no width", good.substr(0, 8) + std::string(4, '\0') + good.substr(12)},
      {"a huge size that the bytes do not hold",
       good.substr(0, 8) + "\xff\xff\xff\x7f" + "\xff\xff\xff\x7f" + good.substr(16)},
  };
  for (const auto& b : broken) {
    SCOPED_TRACE(b.what);
    // The temporary stream closes the file at the end of the statement, before it is read.
    std::ofstream(Path("broken.rgba"), std::ios::binary) << b.bytes;
    error.clear();
    EXPECT_FALSE(engine::ReadPixelFile(Path("broken.rgba"), width, height, read, error));
    // The message must name the file it is about.
    EXPECT_NE(error.find(Path("broken.rgba")), std::string::npos) << error;
  }
  EXPECT_FALSE(engine::ReadPixelFile(Path("missing.rgba"), width, height, read, error));
  EXPECT_FALSE(engine::WritePixelFile(Path("none.rgba"), 0, h, rgba.data(), error));
  // The writer does not create a missing folder; it reports failure.
  EXPECT_FALSE(engine::WritePixelFile(Path("no-such-dir/x.rgba"), w, h, rgba.data(), error));
}

TEST_F(PixelFiles, TheBuildsPixelFilesHoldWhatTheirPicturesDecodeTo) {
  engine::Assets::Locate("");
  // Counts the comparisons, since a folder without pixel files would otherwise let the loop pass
  // without checking anything.
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(engine::Assets::Path("images"))) {
    if (entry.path().extension() != ".rgba") continue;
    SCOPED_TRACE(entry.path().string());
    // The picture lies beside its pixel file under the same name, differing only in the extension.
    fs::path png = entry.path();
    png.replace_extension(".png");
    engine::Pixels decoded, stored;
    std::string error;
    ASSERT_TRUE(engine::LoadImageFile(png.string(), decoded, error)) << error;
    ASSERT_TRUE(engine::ReadPixelFile(entry.path().string(), stored.width, stored.height,
                                      stored.rgba, error))
        << error;
    EXPECT_EQ(stored.width, decoded.width);
    EXPECT_EQ(stored.height, decoded.height);
    // Compared inside EXPECT_TRUE to keep pixel values out of the failure message.
    EXPECT_TRUE(stored.rgba == decoded.rgba);
    ++checked;
  }
  // The background and the logo at least: the first frame's big pictures.
  EXPECT_GE(checked, 2);
}

}  // namespace
