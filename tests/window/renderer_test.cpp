// The GL renderer on SDL's offscreen driver: it keeps the parts of a frame that did not change as
// pictures and draws again only what moved, so every frame is checked against a renderer that has
// drawn nothing before and so draws the frame whole.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "Harness.h"
#include "OffscreenGl.h"
#include "engine/render/DrawList.h"
#include "engine/render/gl/GlRenderer.h"

// The sanitizer builds' leak checker stays off in this program: SDL unloads the GL driver at exit,
// so the driver's allocations are reported without names that a suppression could match.
extern "C" const char* __asan_default_options() {  // NOLINT(bugprone-reserved-identifier)
  return "detect_leaks=0";
}

namespace {

using engine::GlRenderer;
using engine::Pixels;
using testing_support::Harness;

GlRenderer::Viewport Drawable(int width, int height) {
  GlRenderer::Viewport v;
  v.width = v.drawableWidth = width;
  v.height = v.drawableHeight = height;
  return v;
}

// Pixels whose colour differs by more than `tolerance` in some channel.
int Differing(const Pixels& a, const Pixels& b, int tolerance) {
  int count = 0;
  for (std::size_t i = 0; i < a.rgba.size(); ++i)
    if (std::abs(a.rgba[i] - b.rgba[i]) > tolerance && i % 4 != 3) ++count;
  return count;
}

class LayeredFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = gl.Open(); !why.empty()) GTEST_SKIP() << why;
    kept = NewRenderer();
    ASSERT_EQ(app.LoadMain(false), "");
  }
  void TearDown() override {
    kept.reset();
    gl.Close();
  }

  std::unique_ptr<GlRenderer> NewRenderer() {
    std::string error;
    auto renderer = GlRenderer::Create(testing_support::OffscreenGl::Load, true, error);
    EXPECT_TRUE(renderer) << error;
    return renderer;
  }

  // Runs the scenario text, then one frame at a time draws `frames` frames with the renderer that
  // keeps its pictures; returns the last.
  Pixels Run(const std::string& scenario, int frames, const GlRenderer::Viewport& viewport) {
    EXPECT_EQ(app.RunScenario(scenario), engine::ScenarioRunner::Outcome::Ended) << app.out.str();
    for (int i = 0; i < frames; ++i) {
      if (i > 0) app.Frames(1);
      list.Build(*app.scene);
      kept->Render(list, viewport, 0);
    }
    return kept->ReadPixels(viewport.drawableWidth, viewport.drawableHeight);
  }

  Harness app;
  testing_support::OffscreenGl gl;
  std::unique_ptr<GlRenderer> kept;
  engine::DrawList list;
};

TEST_F(LayeredFrames, EachFrameShowsWhatDrawingItWholeShows) {
  struct Step {
    const char* what;
    std::string scenario;
    GlRenderer::Viewport viewport = Drawable(540, 960);
  };
  const Step steps[] = {
      {"the Title as its sparks drift and the logo's shine sweeps", "frames 20\n"},
      {"the Title with the shine at rest", "wait 2\n"},
      {"the Extras panel", "click ExtrasBTN\nframes 1\n"},
      {"its labels in the other language", "slide LanguageSlider 1\nframes 1\n"},
      {"the Title in that language", "click ExtrasBackBTN\nframes 1\n"},
      {"the Start panel", "click StartBTN\nframes 1\n"},
      {"the countdown", "click NewGameBTN\nwait 1.5\n"},
      {"a smaller window", "frames 1\n", Drawable(270, 480)},
      {"the window's size again", "frames 1\n"},
  };
  Pixels previous;
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    // A few frames in a row: what changed is drawn at the first, then kept.
    const Pixels shown = Run(step.scenario, 3, step.viewport);
    auto fresh = NewRenderer();
    fresh->Render(list, step.viewport, 0);
    const Pixels whole =
        fresh->ReadPixels(step.viewport.drawableWidth, step.viewport.drawableHeight);
    // Colours kept with their alpha multiplied in round a little differently.
    EXPECT_EQ(Differing(shown, whole, 2), 0);
    if (shown.width == previous.width) {
      EXPECT_GT(Differing(shown, previous, 8), 200);
    }
    previous = shown;
  }
}

// Each file of the folder, by the inode it has: a file written again is a new inode.
std::map<std::string, ino_t> Files(const std::filesystem::path& folder) {
  std::map<std::string, ino_t> files;
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    struct stat st {};
    if (::stat(entry.path().c_str(), &st) == 0) files[entry.path().string()] = st.st_ino;
  }
  return files;
}

// Programs kept from an earlier start draw what compiled ones draw. A start that finds them loads
// them and writes none again; one that finds them spoilt compiles and stores them anew.
TEST_F(LayeredFrames, ProgramsKeptFromAnEarlierStartDrawTheSameFrame) {
  const auto folder = std::filesystem::temp_directory_path() /
                      ("velmora-renderer-programs-" + std::to_string(getpid()));
  EXPECT_EQ(app.RunScenario("frames 20\n"), engine::ScenarioRunner::Outcome::Ended);
  list.Build(*app.scene);
  const GlRenderer::Viewport viewport = Drawable(540, 960);
  auto draw = [&](const std::string& programs) {
    std::string error;
    auto renderer = GlRenderer::Create(testing_support::OffscreenGl::Load, true, error, programs);
    EXPECT_TRUE(renderer) << error;
    if (!renderer) return Pixels();
    renderer->Render(list, viewport, 0);
    return renderer->ReadPixels(viewport.drawableWidth, viewport.drawableHeight);
  };
  const Pixels compiled = draw("");

  EXPECT_EQ(Differing(draw(folder.string()), compiled, 0), 0) << "stored";
  const auto stored = Files(folder);
  // ui, rounded and the shine (mid-sweep); the copy is built when a layer is first used
  EXPECT_GE(stored.size(), 3u);
  EXPECT_EQ(Differing(draw(folder.string()), compiled, 0), 0) << "loaded";
  EXPECT_EQ(Files(folder), stored);

  // Whatever makes the kept programs untrustworthy, the next start compiles and stores them anew.
  auto rewrite = [](const std::string& file, const std::function<void(std::string&)>& change) {
    std::ifstream in(file, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), {});
    in.close();
    change(bytes);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  };
  struct Case {
    const char* what;
    std::function<void(const std::string& file)> spoil;
  };
  const Case cases[] = {
      {"spoilt at the end",
       [&](const std::string& file) {
         rewrite(file, [](std::string& b) { b.replace(b.size() - 16, 16, "spoilt spoilt sp"); });
       }},
      {"another build's",
       [&](const std::string& file) {
         rewrite(file, [](std::string& b) {
           const auto at = b.find(" build ");
           ASSERT_NE(at, std::string::npos);
           b[at + 7] = b[at + 7] == 'x' ? 'y' : 'x';
         });
       }},
      // As a driver that crashed on one leaves it.
      {"a start died loading one",
       [&](const std::string&) { std::ofstream(folder / "loading") << "1\n"; }},
  };
  // The files as they were are held by a second link each, so that their inode numbers cannot
  // be given to the files written anew.
  const auto held = folder.string() + "-held";
  std::filesystem::create_directories(held);
  auto current = stored;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const auto& [file, inode] : current) {
      std::filesystem::create_hard_link(file, held + "/" + std::to_string(inode));
      c.spoil(file);
    }
    EXPECT_EQ(Differing(draw(folder.string()), compiled, 0), 0);
    const auto again = Files(folder);
    ASSERT_EQ(again.size(), current.size());
    for (const auto& [file, inode] : current) EXPECT_NE(again.at(file), inode) << file;
    current = again;
  }
  std::filesystem::remove_all(held);
  std::filesystem::remove_all(folder);
}

}  // namespace
