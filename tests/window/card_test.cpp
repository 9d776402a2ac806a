// The answer card: drawn by the GL renderer offscreen from the layout's hidden card, for the
// longest and the shortest sentence of each answer table, and made by velmora itself in a window
// (SDL's offscreen driver) through a tap on the answer group's card button.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Harness.h"
#include "OffscreenGl.h"
#include "content/AnswerTables.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageFile.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/AnswerCard.h"

// As in renderer_test: SDL unloads the GL driver at exit, unnamed to a leak suppression.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "detect_leaks=0";
}

namespace {

namespace fs = std::filesystem;
using engine::GlRenderer;
using engine::Pixels;
using velmora::AnswerCard;

// The box of the pixels where two pictures of one size differ; empty (min > max) when none do.
struct Box {
  int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
  bool Empty() const { return maxX < minX; }
};
Box Differing(const Pixels& a, const Pixels& b) {
  Box box;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x) {
      const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4;
      if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
              std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
          24) {
        box.minX = std::min(box.minX, x), box.maxX = std::max(box.maxX, x);
        box.minY = std::min(box.minY, y), box.maxY = std::max(box.maxY, y);
      }
    }
  return box;
}

std::string_view Longest(velmora::AnswerTable table) {
  return *std::max_element(table.begin(), table.end(),
                           [](auto a, auto b) { return a.size() < b.size(); });
}
std::string_view Shortest(velmora::AnswerTable table) {
  return *std::min_element(table.begin(), table.end(),
                           [](auto a, auto b) { return a.size() < b.size(); });
}

class CardPictures : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = gl.Open(); !why.empty()) GTEST_SKIP() << why;
    std::string error;
    renderer = GlRenderer::Create(testing_support::OffscreenGl::Load, true, error);
    ASSERT_TRUE(renderer) << error;
    ASSERT_EQ(app.LoadMain(false), "");
  }
  void TearDown() override {
    renderer.reset();
    gl.Close();
  }

  // The card as the window backend draws it.
  Pixels Draw(std::string_view sentence, bool general, bool english) {
    engine::Object& card = app.Find("AnswerCard");
    card.GetComponent<AnswerCard>()->Fill(sentence, general, english, 1'800'000'000);
    card.SetActive(true);
    engine::DrawList list;
    list.Build(card);
    card.SetActive(false);
    Pixels pixels;
    EXPECT_TRUE(renderer->DrawPicture(list, AnswerCard::kWidth, AnswerCard::kHeight, 0, pixels));
    return pixels;
  }

  // An object's rect in the picture's pixels (top row 0).
  Box RectOf(const std::string& name) {
    engine::Vec2 min, max;
    engine::ScreenBounds(app.Find(name), min, max);
    const float scale = AnswerCard::kWidth / engine::Screen::size.x;
    const auto px = [&](float x) { return static_cast<int>(x * scale); };
    return {px(min.x + engine::Screen::size.x / 2), px(engine::Screen::size.y / 2 - max.y),
            px(max.x + engine::Screen::size.x / 2), px(engine::Screen::size.y / 2 - min.y)};
  }

  testing_support::Harness app;
  testing_support::OffscreenGl gl;
  std::unique_ptr<GlRenderer> renderer;
};

TEST_F(CardPictures, EachTablesLongestAndShortestSentenceFitsWholeInsideItsArea) {
  struct Table {
    const char* name;
    velmora::AnswerTable sentences;
    bool general, english;
  };
  const Table tables[] = {
      {"love, Turkish", velmora::AskCevaplar(), false, false},
      {"love, English", velmora::AskCevaplarEN(), false, true},
      {"general, Turkish", velmora::GenelCevaplar(), true, false},
      {"general, English", velmora::GenelCevaplarEN(), true, true},
  };
  const Box area = RectOf("CardSentence"), frame = RectOf("CardFrame");
  constexpr int kOutline = 8;                               // the frame's border and a little air
  const char* keep = std::getenv("VELMORA_CARD_PICTURES");  // a folder to look at them in
  for (const Table& table : tables)
    for (std::string_view sentence : {Longest(table.sentences), Shortest(table.sentences)}) {
      SCOPED_TRACE(std::string(table.name) + ": " + std::string(sentence));
      const Pixels card = Draw(sentence, table.general, table.english);
      ASSERT_EQ(card.width, 1080);
      ASSERT_EQ(card.height, 1920);
      const Box text = Differing(card, Draw("", table.general, table.english));
      ASSERT_FALSE(text.Empty()) << "the sentence drew nothing";
      // Every letter (the dots and cedillas of Turkish ones too) inside the frame, so none is cut
      // by it or the picture's edges, and in the sentence's rows, clear of the category and the
      // date; a short one is drawn large.
      EXPECT_GE(text.minX, frame.minX + kOutline);
      EXPECT_LE(text.maxX, frame.maxX - kOutline);
      EXPECT_GE(text.minY, area.minY);
      EXPECT_LE(text.maxY, area.maxY);
      if (sentence.size() < 10) {
        EXPECT_GT(text.maxY - text.minY, 80) << "drawn small";
      }
      if (keep) {
        std::string error;
        const std::string name = std::string(table.name).substr(0, table.name[0] == 'l' ? 4 : 7) +
                                 (table.english ? "-en" : "-tr") +
                                 (sentence == Longest(table.sentences) ? "-longest" : "-shortest");
        EXPECT_TRUE(engine::SavePng(std::string(keep) + "/card-" + name + ".png", card, error))
            << error;
      }
    }
}

TEST_F(CardPictures, DrawingOneLeavesTheWindowsFrameAsItWas) {
  engine::DrawList frame;
  frame.Build(*app.scene);
  GlRenderer::Viewport v;
  v.width = v.drawableWidth = 540;
  v.height = v.drawableHeight = 960;
  renderer->Render(frame, v, 0);
  const Pixels before = renderer->ReadPixels(540, 960);
  Draw("Evet.", true, false);
  EXPECT_TRUE(Differing(before, renderer->ReadPixels(540, 960)).Empty());
  renderer->Render(frame, v, 0);
  EXPECT_TRUE(Differing(before, renderer->ReadPixels(540, 960)).Empty());
}

// velmora itself, a tap on the card button after an answer, in a window of SDL's offscreen
// driver with a home folder of its own.
TEST(CardInAWindow, ATapSavesTheCardInThePicturesFolderWithoutReplacingOne) {
  const fs::path home = fs::path(std::getenv("TEST_TMPDIR") ? std::getenv("TEST_TMPDIR") : "/tmp") /
                        ("card-home-" + std::to_string(getpid()));
  fs::create_directories(home / ".config");
  std::ofstream(home / ".config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  const fs::path scenario = home / "card.scenario";
  std::ofstream(scenario) << "tap StartBTN\ntap NewGameBTN\nwait 11\ntap CevapBTN\n"
                             "tap CardBTN\nwait 1.2\ntap CardBTN\ntap CardBTN\nprint CardToast\n"
                             "quit\n";
  const fs::path output = home / "out.txt";
  const pid_t pid = fork();
  if (pid == 0) {
    setenv("HOME", home.c_str(), 1);
    unsetenv("XDG_CONFIG_HOME");
    // The window's GL programs, and Mesa's (which reads the password file's home, not $HOME).
    setenv("XDG_CACHE_HOME", (home / ".cache").c_str(), 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("DISPLAY");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The app's own leak check too is off (the GL driver SDL unloads, as above): the sanitizer
    // builds' velmora reads it from the environment.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string options =
        std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    setenv("ASAN_OPTIONS", options.c_str(), 1);
    if (!freopen(output.c_str(), "w", stdout)) _exit(127);
    dup2(1, 2);
    execl(VELMORA_EXE, VELMORA_EXE, "--seed", "5", "--language", "en", "--scenario",
          scenario.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  std::ifstream in(output);
  const std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (out.find("no offscreen") != std::string::npos || out.find("cannot open") != std::string::npos)
    GTEST_SKIP() << out;
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << out;
  // The tap before the answer has faded in makes nothing; each one after makes a new file.
  const std::regex line(R"(t=\d+\.\d{3} card (\S+/Bilder/velmora-\d{8}-\d{6}(-2)?\.png))");
  std::vector<std::string> paths;
  for (auto it = std::sregex_iterator(out.begin(), out.end(), line); it != std::sregex_iterator();
       ++it)
    paths.push_back((*it)[1]);
  ASSERT_EQ(paths.size(), 2u) << out;
  EXPECT_NE(paths[0], paths[1]);
  for (const std::string& path : paths) {
    Pixels card;
    std::string error;
    ASSERT_TRUE(engine::LoadImageFile(path, card, error)) << error;
    EXPECT_EQ(card.width, 1080);
    EXPECT_EQ(card.height, 1920);
  }
  EXPECT_NE(out.find("CardToast active=true text=\"Card saved, its path copied:\\n~/Bilder/" +
                     fs::path(paths[1]).filename().string()),
            std::string::npos)
      << out;
  fs::remove_all(home);
}

}  // namespace
