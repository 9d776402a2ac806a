// velmora in a real window: an X server of its own (Xvfb, whose screen the test reads back from
// the framebuffer file), taps and keys through xdotool, and the window closed the way a window
// manager closes it. The screenshot mode is checked on SDL's offscreen driver, without any display.
//
// Where to look comes from the app's own layout: each control's place on the screen and its
// colour, so a change of the look moves the checks with it.

#include "WindowRun.h"

namespace {

TEST_F(WindowTest, AQuestionAskedByTapsInARealWindowSpendsALifeThatStaysSpent) {
  if (FindOnPath("Xvfb").empty() || FindOnPath("xdotool").empty())
    GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/install-deps installs them)";
  XServer x(dir.string());
  if (x.Display().empty()) GTEST_SKIP() << "Xvfb does not start here; see " << dir << "/xvfb.log";
  const std::map<std::string, std::string> env =
      AppEnv({{"DISPLAY", x.Display()}, {"SDL_VIDEODRIVER", ""}});
  const std::string prefs = (dir / "prefs.db").string();
  const std::string log = (dir / "velmora.log").string();
  Child app({VELMORA_EXE, "--prefs", prefs}, env, log);
  ASSERT_TRUE(app.Started());

  Frame frame;
  int shot = 0;
  // Polls the screen until `shows` holds; on failure the last frame is kept as a PNG.
  auto waitFor = [&](const std::string& what, const std::function<bool(const Frame&)>& shows,
                     double seconds = kScreenTimeout, const std::function<void()>& retry = {}) {
    const auto start = Clock::now();
    auto lastRetry = start;
    while (Clock::now() - start < std::chrono::duration<double>(seconds)) {
      if (x.ReadScreen(frame) && shows(frame)) return true;
      if (retry && Clock::now() - lastRetry > std::chrono::seconds(3)) {
        retry();
        lastRetry = Clock::now();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    const std::string png = (dir / ("failed-" + std::to_string(++shot) + ".png")).string();
    std::string error;
    engine::SavePng(png, frame.pixels, error);
    ADD_FAILURE() << "the screen never showed " << what << " (last frame: " << png
                  << "; velmora's output: " << log << ")";
    return false;
  };
  auto xdotool = [&](const std::string& args) {
    const std::string command = "DISPLAY=" + x.Display() + " xdotool " + args;
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  };
  auto tap = [&](const std::string& name) {
    const auto [px, py] = screen.Point(name);
    xdotool("mousemove " + std::to_string(px) + " " + std::to_string(py) + " click 1");
  };
  // The bottom left corner is plain background on every panel.
  auto background = [](const Frame& f) { return f.MeanLuminance(4, 900, 40, 40); };

  ASSERT_TRUE(
      waitFor("the Title panel", [&](const Frame& f) { return screen.Shows(f, "StartBTN"); }));
  const double lightBackground = background(frame);

  // Held down, the button darkens; let go over it, it opens the Start panel.
  const auto [startX, startY] = screen.Point("StartBTN");
  xdotool("mousemove " + std::to_string(startX) + " " + std::to_string(startY) + " mousedown 1");
  const engine::Color startColour = screen.ColorOf("StartBTN");
  const engine::Color pressedColour{startColour.r * 0.78f, startColour.g * 0.78f,
                                    startColour.b * 0.78f, 1};
  ASSERT_TRUE(waitFor("the Start button's pressed look", [&](const Frame& f) {
    const auto [x, y] = screen.Point("StartBTN", 0.08f, 0.5f);
    return Near(f.At(x, y), pressedColour);
  }));
  xdotool("mouseup 1");
  ASSERT_TRUE(waitFor("the Start panel", [&](const Frame& f) {
    return screen.Shows(f, "NewGameBTN") && !screen.Shows(f, "StartBTN");
  }));

  tap("NewGameBTN");
  ASSERT_TRUE(waitFor("the Cevap panel on the dark background",
                      [&](const Frame& f) { return background(f) < lightBackground / 2; }));
  EXPECT_FALSE(screen.Shows(frame, "CevapBTN"))
      << "the answer button looks usable during the count";
  const engine::Color answerColour = screen.harness.Get<engine::Text>("Cevap").GetColor();
  EXPECT_LT(screen.CountColour(frame, "Cevap", answerColour), 20) << "an answer before the ask";

  ASSERT_TRUE(waitFor(
      "the answer button usable after the countdown",
      [&](const Frame& f) { return screen.Shows(f, "CevapBTN"); }, 60));
  tap("CevapBTN");
  ASSERT_TRUE(waitFor("the answer faded in", [&](const Frame& f) {
    return screen.CountColour(f, "Cevap", answerColour) > 150;
  }));
  EXPECT_LT(background(frame), lightBackground / 2);

  // The back key counts only once the answer is shown; press again if the first came too early.
  xdotool("key Escape");
  ASSERT_TRUE(waitFor(
      "the Title panel after the back key",
      [&](const Frame& f) { return screen.Shows(f, "StartBTN"); }, kScreenTimeout,
      [&] { xdotool("key Escape"); }));
  EXPECT_GT(background(frame), lightBackground * 0.8);

  // Closing the window as a window manager would: WM_DELETE_WINDOW.
  FILE* search =
      popen(("DISPLAY=" + x.Display() + " xdotool search --name '^Velmora$'").c_str(), "r");
  ASSERT_NE(search, nullptr);
  unsigned long window = 0;
  const bool found = std::fscanf(search, "%lu", &window) == 1;
  pclose(search);
  ASSERT_TRUE(found) << "no window named Velmora";
  ASSERT_TRUE(CloseWindow(x.Display(), window));
  EXPECT_EQ(app.Wait(20), 0) << "velmora did not quit cleanly on closing the window; see " << log;

  // A second launch shows the life that was spent.
  const std::string check = Scenario("lives.scenario",
                                     "frames 2\n"
                                     "expect CurrentLifeAmountText text 2/3\n"
                                     "quit\n");
  const std::string log2 = (dir / "second.log").string();
  Child second({VELMORA_EXE, "--prefs", prefs, "--scenario", check}, env, log2);
  EXPECT_EQ(second.Wait(30), 0) << ReadText(log2);
}

// A laptop's screen, shorter than the layout: the window opens at the largest portrait size that
// fits, centred, wholly on the screen (there is no window manager to move it).
TEST_F(WindowTest, OnAShortScreenTheWindowOpensWhollyOnIt) {
  if (FindOnPath("Xvfb").empty() || FindOnPath("xdotool").empty())
    GTEST_SKIP() << "Xvfb or xdotool is not installed (scripts/install-deps installs them)";
  XServer x(dir.string(), "1366x768x24");
  if (x.Display().empty()) GTEST_SKIP() << "Xvfb does not start here; see " << dir << "/xvfb.log";
  const std::string log = (dir / "velmora.log").string();
  Child app({VELMORA_EXE, "--prefs", (dir / "prefs.db").string()},
            AppEnv({{"DISPLAY", x.Display()}, {"SDL_VIDEODRIVER", ""}}), log);
  ASSERT_TRUE(app.Started());
  std::map<std::string, long> geometry;
  const auto end = Clock::now() + std::chrono::duration<double>(kScreenTimeout);
  while (!geometry.contains("HEIGHT") && Clock::now() < end) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    FILE* query = popen(("DISPLAY=" + x.Display() +
                         " xdotool search --name '^Velmora$' getwindowgeometry --shell 2>/dev/null")
                            .c_str(),
                        "r");
    ASSERT_NE(query, nullptr);
    char name[32];
    long value;
    while (std::fscanf(query, " %31[A-Z]=%ld", name, &value) == 2) geometry[name] = value;
    pclose(query);
  }
  ASSERT_TRUE(geometry.contains("HEIGHT")) << "no window named Velmora; see " << log;
  EXPECT_EQ(geometry["X"], 467);
  EXPECT_EQ(geometry["Y"], 0);
  EXPECT_EQ(geometry["WIDTH"], 432);
  EXPECT_EQ(geometry["HEIGHT"], 768);
  ASSERT_TRUE(CloseWindow(x.Display(), static_cast<unsigned long>(geometry["WINDOW"])));
  EXPECT_EQ(app.Wait(20), 0) << "see " << log;
}

// Two questions in a row by taps, for each of the three ways out of an answer, in a real window:
// the scenarios of the headless test (second_question_test), run at the real pace with their taps
// through the window's own pointer. The three windows share one X server and run side by side.
TEST_F(WindowTest, TwoQuestionsInARowByTapsForEachWayOutOfAnAnswer) {
  if (FindOnPath("Xvfb").empty()) GTEST_SKIP() << "Xvfb is not installed";
  XServer x(dir.string());
  if (x.Display().empty()) GTEST_SKIP() << "Xvfb does not start here; see " << dir << "/xvfb.log";
  const std::map<std::string, std::string> env =
      AppEnv({{"DISPLAY", x.Display()}, {"SDL_VIDEODRIVER", ""}});
  const std::vector<std::string> ways = {"back-key", "ask-again", "answer-back"};
  std::vector<std::unique_ptr<Child>> runs;
  for (const std::string& way : ways)
    runs.push_back(std::make_unique<Child>(
        std::vector<std::string>{VELMORA_EXE, "--prefs", (dir / (way + ".db")).string(), "--seed",
                                 "7", "--language", "en", "--scenario",
                                 std::string(VELMORA_QUESTION_SCENARIOS) + "/" + way + ".scenario"},
        env, (dir / (way + ".log")).string()));
  for (std::size_t i = 0; i < ways.size(); ++i) {
    SCOPED_TRACE(ways[i]);
    ASSERT_TRUE(runs[i]->Started());
    const std::string log = (dir / (ways[i] + ".log")).string();
    // A failed expectation of the scenario (an answer that does not come, a life not used) ends
    // the run with status 1, naming the line.
    EXPECT_EQ(runs[i]->Wait(240), 0) << ReadText(log);
    std::istringstream lines(ReadText(log));
    std::vector<std::string> answers;
    int taps = 0;
    for (std::string line; std::getline(lines, line);) {
      if (const auto tap = line.find(" tap "); tap != std::string::npos) {
        ++taps;
        const auto hit = line.find(" hit=");
        EXPECT_EQ(line.substr(hit + 5), line.substr(tap + 5, hit - tap - 5)) << line;
      }
      if (line.find(" Cevap active=true text=") != std::string::npos) answers.push_back(line);
    }
    EXPECT_GE(taps, 5);
    ASSERT_EQ(answers.size(), 2u) << ReadText(log);
    auto sentence = [](const std::string& line) {
      const auto start = line.find("text=\"") + 6;
      return line.substr(start, line.find("\" color=") - start);
    };
    EXPECT_NE(sentence(answers[0]), sentence(answers[1]));
  }
}

TEST_F(WindowTest, ScreenshotModeDrawsEachPanelWithoutADisplay) {
  const std::string title = (dir / "title.png").string(), start = (dir / "start.png").string();
  const std::string scenario = Scenario("shots.scenario",
                                        "frames 3\n"
                                        "screenshot " +
                                            title +
                                            "\n"
                                            "click StartBTN\n"
                                            "frames 3\n"
                                            "screenshot " +
                                            start +
                                            "\n"
                                            "screenshot " +
                                            (dir / "no-such-dir" / "x.png").string() +
                                            "\n"
                                            "quit\n");
  std::string output;
  const int status = RunOffscreen(scenario, output);
  if (NoOffscreenDriver(output))
    GTEST_SKIP() << "SDL has no offscreen video driver here: " << output;
  // The last screenshot cannot be written: the run fails there, naming the line and the path.
  EXPECT_EQ(status, 1) << output;
  EXPECT_NE(
      output.find("shots.scenario:6: cannot write " + (dir / "no-such-dir" / "x.png").string()),
      std::string::npos)
      << output;
  // Without a sound card the app says so in one line of its own; ALSA's device search stays quiet.
  EXPECT_EQ(output.find("ALSA lib"), std::string::npos) << output;

  Frame shot;
  std::string error;
  ASSERT_TRUE(engine::LoadImageFile(title, shot.pixels, error)) << error;
  ASSERT_EQ(shot.pixels.width, 540);
  ASSERT_EQ(shot.pixels.height, 960);
  EXPECT_TRUE(screen.Shows(shot, "StartBTN"));
  EXPECT_FALSE(screen.Shows(shot, "NewGameBTN"));
  ASSERT_TRUE(engine::LoadImageFile(start, shot.pixels, error)) << error;
  EXPECT_TRUE(screen.Shows(shot, "NewGameBTN"));
  EXPECT_FALSE(screen.Shows(shot, "StartBTN"));
}

// The app starts while the window opens: what it says as it starts still comes as the scenario's
// lines, whole and in order, and a broken layout still ends the run before its first frame.
TEST_F(WindowTest, WhatTheStartSaysComesBeforeTheFirstFrameInOrder) {
  const fs::path broken = dir / "broken-assets";
  const fs::path built = engine::Assets::Root();
  fs::create_directories(broken / "layout");
  for (const char* folder : {"fonts", "images", "shaders"})
    fs::create_directory_symlink(built / folder, broken / folder);
  std::ofstream(broken / "layout" / "main.json") << R"({"objects": [)";
  const std::string screen = "t=0.000 screen=\"Title Screen\"";
  struct Case {
    const char* what;
    fs::path assets;
    int status;
    std::vector<std::string> lines;
  };
  // In turn on one store: made by the first run, read by the next.
  const Case cases[] = {
      {"a fresh store",
       {},
       0,
       {"t=0.000 log warning: Decrypt Exception: DES-CBC decrypt: 0 bytes are not a whole number "
        "of 8-byte blocks",
        screen}},
      {"the store that run wrote", {}, 0, {screen}},
      {"a broken layout",
       broken,
       1,
       {"velmora: layout main.json: line 1, column 14: syntax error while parsing value - "
        "unexpected end of input; expected '[', '{', or a literal"}},
  };
  const std::string scenario = Scenario("start.scenario", "frames 1\nprint screen\nquit\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "velmora.log");
    std::string output;
    const int status = RunOffscreen(scenario, output, c.assets);
    if (NoOffscreenDriver(output))
      GTEST_SKIP() << "SDL has no offscreen video driver here: " << output;
    EXPECT_EQ(status, c.status) << output;
    // The sound device opens on a thread of its own, at no fixed line.
    std::vector<std::string> lines;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
      if (!line.starts_with("warning: audio: ")) lines.push_back(line);
    EXPECT_EQ(lines, c.lines) << output;
  }
}

// On a tall (20:9) and a wide window the background reaches every edge, while the controls keep
// their size and place in the 9:16 area at the centre.
TEST_F(WindowTest, TheBackgroundFillsTallAndWideWindowsAroundTheControls) {
  struct Shape {
    int width, height;
  };
  const Shape shapes[] = {{432, 960}, {1200, 700}};
  std::string script = "frames 3\n";
  for (const Shape& s : shapes)
    script += "window " + std::to_string(s.width) + " " + std::to_string(s.height) +
              "\nframes 3\nscreenshot " + (dir / (std::to_string(s.width) + ".png")).string() +
              "\n";
  std::string output;
  const int status = RunOffscreen(Scenario("shapes.scenario", script + "quit\n"), output);
  if (NoOffscreenDriver(output))
    GTEST_SKIP() << "SDL has no offscreen video driver here: " << output;
  ASSERT_EQ(status, 0) << output;
  // What the renderer clears to, where nothing is drawn.
  const engine::Color clear{0.027f, 0.02f, 0.063f, 1};
  for (const Shape& s : shapes) {
    Frame shot;
    std::string error;
    ASSERT_TRUE(engine::LoadImageFile((dir / (std::to_string(s.width) + ".png")).string(),
                                      shot.pixels, error))
        << error;
    ASSERT_EQ(shot.pixels.width, s.width);
    ASSERT_EQ(shot.pixels.height, s.height);
    for (auto [x, y] :
         {std::pair{1, 1}, {s.width - 2, 1}, {1, s.height - 2}, {s.width - 2, s.height - 2}})
      EXPECT_FALSE(Near(shot.At(x, y), clear, 2))
          << s.width << "x" << s.height << " at " << x << "," << y;
    // The Start button's face, mapped from the layout with the scale that fits 540x960.
    const float scale = std::min(s.width / 540.0f, s.height / 960.0f);
    const auto [px, py] = screen.Point("StartBTN", 0.08f, 0.5f);
    const int x = static_cast<int>(std::lround(s.width / 2.0 + (px - 270) * scale));
    const int y = static_cast<int>(std::lround(s.height / 2.0 + (py - 480) * scale));
    EXPECT_TRUE(Near(shot.At(x, y), screen.ColorOf("StartBTN"), 8))
        << s.width << "x" << s.height << " at " << x << "," << y;
  }
}

// A material names its shader and sets floats by name: each float reaches the shader as the
// uniform of that name, and a shader that does not exist draws with the default one.
TEST_F(WindowTest, MaterialFloatsReachTheirShaderAsUniforms) {
  const fs::path assets = dir / "assets";
  const fs::path built = engine::Assets::Root();
  fs::create_directories(assets / "layout");
  fs::create_directory_symlink(built / "fonts", assets / "fonts");
  fs::copy(built / "shaders", assets / "shaders", fs::copy_options::recursive);
  std::ofstream(assets / "shaders" / "probe.frag")
      << "uniform float _Red;\nuniform float _Green;\n"
         "void main() { gl_FragColor = vec4(_Red, _Green, 0.0, 1.0); }\n";
  std::ofstream(assets / "layout" / "main.json") << R"({
    "materials": {"Probe": {"shader": "probe", "floats": {"_Red": 1, "_Green": 0.5}},
                  "Missing": {"shader": "nosuch"}},
    "objects": [{"name": "Canvas", "stretch": true, "children": [
      {"name": "A", "pos": [-100, 0], "size": [100, 100],
       "components": [{"type": "Image", "material": "Probe"}]},
      {"name": "B", "pos": [100, 0], "size": [100, 100],
       "components": [{"type": "Image", "material": "Missing", "color": "#0000FFFF"}]}
    ]}]
  })";
  const std::string png = (dir / "probe.png").string();
  const std::string scenario =
      Scenario("probe.scenario", "frames 2\nscreenshot " + png + "\nframes 2\nquit\n");
  std::string output;
  const int status = RunOffscreen(scenario, output, assets);
  if (NoOffscreenDriver(output))
    GTEST_SKIP() << "SDL has no offscreen video driver here: " << output;
  ASSERT_EQ(status, 0) << output;

  Frame shot;
  std::string error;
  ASSERT_TRUE(engine::LoadImageFile(png, shot.pixels, error)) << error;
  EXPECT_TRUE(Near(shot.At(170, 480), engine::Color::FromBytes(255, 128, 0), 2));
  EXPECT_TRUE(Near(shot.At(370, 480), engine::Color::FromBytes(0, 0, 255), 2));
  // The missing shader is reported once, however many frames draw with its material.
  const std::string missing = "no shader nosuch";
  const auto first = output.find(missing);
  EXPECT_NE(first, std::string::npos) << output;
  EXPECT_EQ(output.find(missing, first + 1), std::string::npos) << output;
}

}  // namespace
