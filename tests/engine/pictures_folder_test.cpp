// The pictures folder as xdg-user-dir finds it, and new files written there that never replace
// one, nor follow a link planted under the name.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/PicturesFolder.h"

namespace {

namespace fs = std::filesystem;

// The file's text and the home folder are passed in as strings, so no real configuration is read.
// A relative, unclosed, unquoted or absent value falls back to Pictures under the home folder.
TEST(PicturesFolder, ReadsUserDirsAsXdgUserDirDoes) {
  struct Case {
    const char* dirs;
    const char* folder;
  };
  const Case cases[] = {
      {"XDG_PICTURES_DIR=\"$HOME/Resimler\"\n", "/home/u/Resimler"},
      {"# comment\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"/srv/pics/\"\n",
       "/srv/pics"},
      {"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/u"},
      {"", "/home/u/Pictures"},
      {"XDG_PICTURES_DIR=\"relative/pics\"\n", "/home/u/Pictures"},
      {"XDG_PICTURES_DIR=\"$HOME/unclosed\n", "/home/u/Pictures"},
      {"XDG_PICTURES_DIR=$HOME/unquoted\n", "/home/u/Pictures"},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::PicturesFolderFrom(c.dirs, "/home/u"), c.folder);
  // Without a home folder the result is empty, even though the entry itself is an absolute path.
  EXPECT_EQ(engine::PicturesFolderFrom("XDG_PICTURES_DIR=\"/p\"\n", ""), "");
}

TEST(PicturesFolder, ANewFileTakesTheNextFreeNameAndNeverFollowsALink) {
  // The process id keeps parallel runs apart. The test does not create this folder, so the first
  // write has to, parent included.
  const fs::path folder =
      fs::path(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp") /
      ("pictures-" + std::to_string(getpid())) / "made";
  std::string error;
  const std::string first = engine::WriteUnderFreeName(folder, "card.png", "one", error);
  ASSERT_EQ(first, (folder / "card.png").string()) << error;
  const fs::path target = folder.parent_path() / "elsewhere";
  // The link dangles, so a check that follows links would call card-2.png free. The name must
  // count as taken, which makes card-3.png the next one.
  fs::create_symlink(target, folder / "card-2.png");
  EXPECT_EQ(engine::FreeFileName(folder, "card.png"), "card-3.png");
  const std::string third = engine::WriteUnderFreeName(folder, "card.png", "three", error);
  EXPECT_EQ(third, (folder / "card-3.png").string()) << error;
  EXPECT_FALSE(fs::exists(target)) << "wrote through the link";
  std::ifstream in(first);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "one");
  fs::remove_all(folder.parent_path());
}

}  // namespace
