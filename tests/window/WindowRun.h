#pragma once
// velmora run as a user runs it, for the window tests: a child process with its own environment,
// an X server of its own (Xvfb, whose screen is read back from its framebuffer file), the screen's
// controls placed from the app's own layout, and the test's folder.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "engine/core/Assets.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

extern char** environ;

// close_window.cpp
bool CloseWindow(const std::string& display, unsigned long window);

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Not every window test looks for a program.
[[maybe_unused]] std::string FindOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream dirs(path ? path : "/usr/bin:/bin");
  for (std::string dir; std::getline(dirs, dir, ':');)
    if (!dir.empty() && access((dir + "/" + name).c_str(), X_OK) == 0) return dir + "/" + name;
  return "";
}

// A child process with its own environment changes (empty value: unset) and output file. It
// inherits every descriptor not marked close-on-exec (Xvfb's -displayfd pipe).
class Child {
 public:
  Child(const std::vector<std::string>& argv, const std::map<std::string, std::string>& env,
        const std::string& output) {
    std::vector<std::string> envStrings;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      if (!env.contains(entry.substr(0, entry.find('=')))) envStrings.push_back(entry);
    }
    for (const auto& [name, value] : env)
      if (!value.empty()) envStrings.push_back(name + "=" + value);
    std::vector<char*> args, envp;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const auto& e : envStrings) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND,
                                     0644);
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
    if (posix_spawnp(&pid_, args[0], &actions, nullptr, args.data(), envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Child() {
    if (pid_ > 0 && !exited_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  bool Started() const { return pid_ > 0; }
  // The exit status, or -1 if it is still running after `seconds`.
  int Wait(double seconds) {
    const auto end = Clock::now() + std::chrono::duration<double>(seconds);
    while (!exited_) {
      int status = 0;
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      } else if (Clock::now() > end) {
        return -1;
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      }
    }
    return status_;
  }

 private:
  pid_t pid_ = -1;
  bool exited_ = false;
  int status_ = 0;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Rgb {
  int r = 0, g = 0, b = 0;
};

bool Near(Rgb p, const engine::Color& c, int tolerance = 4) {
  return std::abs(p.r - std::lround(c.r * 255)) <= tolerance &&
         std::abs(p.g - std::lround(c.g * 255)) <= tolerance &&
         std::abs(p.b - std::lround(c.b * 255)) <= tolerance;
}

// A picture of the screen: the X server's framebuffer, or a screenshot file.
struct Frame {
  engine::Pixels pixels;
  Rgb At(int x, int y) const {
    const std::size_t i = (static_cast<std::size_t>(y) * pixels.width + x) * 4;
    return {pixels.rgba[i], pixels.rgba[i + 1], pixels.rgba[i + 2]};
  }
  double MeanLuminance(int x0, int y0, int w, int h) const {
    double sum = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) {
        const Rgb p = At(x, y);
        sum += 0.3 * p.r + 0.59 * p.g + 0.11 * p.b;
      }
    return sum / (w * h);
  }
};

// Xvfb keeps its screen in an XWD file: a big-endian header, a colour map, then the pixels.
bool ReadXwd(const std::string& path, Frame& frame) {
  std::ifstream in(path, std::ios::binary);
  std::vector<unsigned char> d((std::istreambuf_iterator<char>(in)), {});
  auto field = [&](int i) {
    const unsigned char* p = &d[i * 4];
    return static_cast<std::uint32_t>(p[0] << 24 | p[1] << 16 | p[2] << 8 | p[3]);
  };
  if (d.size() < 100) return false;
  const std::uint32_t headerSize = field(0), width = field(4), height = field(5);
  const std::uint32_t byteOrder = field(7), bitsPerPixel = field(11), bytesPerLine = field(12);
  const std::uint32_t colours = field(19);
  const std::size_t offset = headerSize + colours * 12;
  if (bitsPerPixel != 32 || d.size() < offset + static_cast<std::size_t>(bytesPerLine) * height)
    return false;
  frame.pixels.width = static_cast<int>(width);
  frame.pixels.height = static_cast<int>(height);
  frame.pixels.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const unsigned char* p = &d[offset + y * bytesPerLine + x * 4];
      const std::uint32_t v = byteOrder == 0 ? (p[0] | p[1] << 8 | p[2] << 16 | p[3] << 24)
                                             : (p[3] | p[2] << 8 | p[1] << 16 | p[0] << 24);
      unsigned char* o = &frame.pixels.rgba[(y * width + x) * 4];
      o[0] = (v >> 16) & 255, o[1] = (v >> 8) & 255, o[2] = v & 255, o[3] = 255;
    }
  return true;
}

// Where the layout puts things on a 540x960 window (pixels, y down), and their colours.
class Screen {
 public:
  Screen() {
    const std::string json = ReadText(engine::Assets::Path("layout/main.json"));
    error = harness.Load(json);
  }
  // A point of an object's rect given as fractions of its width and height from the bottom left.
  std::pair<int, int> Point(const std::string& name, float fx = 0.5f, float fy = 0.5f) {
    engine::Object& o = harness.Find(name);
    engine::Vec2 min, max;
    engine::LocalRect(o, min, max);
    const engine::Vec2 p = engine::LocalToScreen(o).Apply(
        {min.x + (max.x - min.x) * fx, min.y + (max.y - min.y) * fy});
    return {static_cast<int>(std::lround(p.x + engine::Screen::size.x / 2)),
            static_cast<int>(std::lround(engine::Screen::size.y / 2 - p.y))};
  }
  engine::Color ColorOf(const std::string& name) {
    return harness.Get<engine::Image>(name).GetColor();
  }
  // The control's own colour shows at the left of its face, clear of its label.
  bool Shows(const Frame& f, const std::string& name) {
    const auto [x, y] = Point(name, 0.08f, 0.5f);
    return Near(f.At(x, y), ColorOf(name));
  }
  // Pixels of `colour` (text cores in it) inside an object's rect.
  int CountColour(const Frame& f, const std::string& name, const engine::Color& colour) {
    const auto [x0, y0] = Point(name, 0, 1);
    const auto [x1, y1] = Point(name, 1, 0);
    int count = 0;
    for (int y = std::max(0, y0); y < std::min(f.pixels.height, y1); ++y)
      for (int x = std::max(0, x0); x < std::min(f.pixels.width, x1); ++x)
        count += Near(f.At(x, y), colour, 6);
    return count;
  }

  testing_support::Harness harness;
  std::string error;
};

class XServer {
 public:
  explicit XServer(const std::string& dir, const std::string& screen = "540x960x24") : fbdir_(dir) {
    int fds[2];
    if (pipe(fds) != 0) return;
    child_ = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0",
                                 screen, "-fbdir", dir, "-nolisten", "tcp", "-noreset"},
        std::map<std::string, std::string>{}, dir + "/xvfb.log");
    close(fds[1]);
    // Xvfb writes its display number once it accepts clients, however long a loaded machine takes
    // to start it (the test's own time limit bounds the wait); if it dies first, the pipe closes.
    pollfd p{fds[0], POLLIN, 0};
    std::string number;
    char c;
    while (poll(&p, 1, -1) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  const std::string& Display() const { return display_; }
  bool ReadScreen(Frame& frame) const { return ReadXwd(fbdir_ + "/Xvfb_screen0", frame); }

 private:
  std::string fbdir_;
  std::unique_ptr<Child> child_;
  std::string display_;
};

class WindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("velmora-window-" + std::to_string(getpid()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    fs::create_directory(dir / "runtime");
    fs::permissions(dir / "runtime", fs::perms::owner_all);
    ASSERT_EQ(screen.error, "");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir);
  }

  // The environment for a run of velmora. It gets a runtime folder of its own, removed with the
  // test's: where a session sets none (a chroot, a container, CI), the sound library would make one
  // in the temp directory and link it from the home folder, and a session's own would let the
  // test's window play into the user's speakers. Its cache folder is the test's too: the window
  // keeps its linked GL programs there, which would otherwise go to the user's home. The leak
  // checker of the sanitizer builds is off for it: SDL unloads the GL driver (and, under X11,
  // D-Bus) at exit, so their allocations are reported without names that a suppression could match.
  std::map<std::string, std::string> AppEnv(std::map<std::string, std::string> env) const {
    const char* asan = std::getenv("ASAN_OPTIONS");
    env["ASAN_OPTIONS"] =
        std::string(asan && *asan ? std::string(asan) + ":" : "") + "detect_leaks=0";
    env["XDG_RUNTIME_DIR"] = (dir / "runtime").string();
    env["XDG_CACHE_HOME"] = (dir / "cache").string();
    return env;
  }

  std::string Scenario(const std::string& name, const std::string& text) {
    const std::string path = (dir / name).string();
    std::ofstream(path) << text;
    return path;
  }

  // Runs velmora on `scenario` with SDL's offscreen driver and no display; `assets`, when given,
  // replaces the build's assets, and `env` is added to its environment. Returns the exit status,
  // and the run's output in `output`.
  int RunOffscreen(const std::string& scenario, std::string& output, const fs::path& assets = {},
                   std::map<std::string, std::string> env = {}) {
    env.insert({{"SDL_VIDEODRIVER", "offscreen"}, {"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    if (!assets.empty()) env["VELMORA_ASSETS"] = assets.string();
    const std::string log = (dir / "velmora.log").string();
    Child app({VELMORA_EXE, "--prefs", (dir / "prefs.db").string(), "--scenario", scenario},
              AppEnv(env), log);
    const int status = app.Started() ? app.Wait(60) : -1;
    output = ReadText(log);
    return status;
  }
  static bool NoOffscreenDriver(const std::string& output) {
    return output.find("cannot start SDL video") != std::string::npos;
  }

  fs::path dir;
  Screen screen;
};

constexpr double kScreenTimeout = 30;  // seconds for a screen to appear on a loaded machine

}  // namespace
