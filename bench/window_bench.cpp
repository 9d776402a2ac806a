// The window's costs, measured in one process on whatever SDL video driver is set (the offscreen
// driver when none is): start to the first presented frame, CPU time per second of an idle Title
// panel at 60 frames per second (and of an empty window, which is what pacing alone costs), and
// the time of each frame while the countdown runs with the limiter out of the way. Prints the
// machine and the GL renderer with the figures.
//
//   bench_window [IDLE_SECONDS]

#include <GLES2/gl2.h>  // glFinish: a frame counts once the GPU has drawn it
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "AppComponents.h"
#include "engine/backends/sdl/SdlBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Assets.h"
#include "engine/core/Scene.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point a, Clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_utime.tv_sec + u.ru_stime.tv_sec + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// Seconds since the kernel started this process (10 ms steps: the kernel counts in clock ticks).
double SinceExec() {
  std::ifstream in("/proc/self/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  std::istringstream fields(stat.substr(stat.rfind(')') + 2));
  std::string field;
  for (int i = 3; i <= 22; ++i) fields >> field;  // field 22: start time in clock ticks
  timespec now{};
  clock_gettime(CLOCK_BOOTTIME, &now);
  return now.tv_sec + now.tv_nsec / 1e9 - std::stod(field) / sysconf(_SC_CLK_TCK);
}

std::string CpuModel() {
  std::ifstream in("/proc/cpuinfo");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("model name", 0) == 0) return line.substr(line.find(':') + 2);
  return "unknown CPU";
}

engine::Button& FindButton(engine::Scene& scene, const char* name) {
  auto found = scene.FindAllByName(name);
  if (found.empty() || !found[0]->GetComponent<engine::Button>()) {
    std::fprintf(stderr, "bench_window: the layout has no button %s\n", name);
    std::exit(1);
  }
  return *found[0]->GetComponent<engine::Button>();
}

}  // namespace

int main(int argc, char** argv) {
  const auto start = Clock::now();
  const double idleSeconds = argc > 1 ? std::atof(argv[1]) : 5;
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  auto prefs = engine::PrefStore::InMemory();
  std::ostringstream sink;  // what the app prints is not the benchmark's business
  engine::SdlBackend backend({}, sink);
  // Into the backend's context.
  const char* assets = std::getenv("VELMORA_ASSETS");
  engine::Assets::SetRoot(assets && *assets ? assets : VELMORA_BUILD_ASSETS);
  engine::SetPrefs(prefs.get());
  std::string error;
  if (!backend.Open(error)) {
    std::fprintf(stderr, "bench_window: %s\n", error.c_str());
    return 1;
  }
  const auto opened = Clock::now();
  engine::ComponentRegistry registry;
  engine::RegisterEngineComponents(registry);
  velmora::RegisterAppComponents(registry);
  engine::Scene scene;
  engine::Scene::SetCurrent(&scene);
  auto layout =
      engine::LoadLayout(engine::Assets::Path("layout/main.json"), scene, registry, error);
  if (!layout) {
    std::fprintf(stderr, "bench_window: %s\n", error.c_str());
    return 1;
  }
  const auto loaded = Clock::now();
  scene.Activate();
  const auto activated = Clock::now();
  backend.RunFrame(scene);
  glFinish();
  const double firstFrame = Seconds(start, Clock::now()), firstFrameFromExec = SinceExec();

  // Idle: the Title panel with its drifting sparks, paced as the app asks.
  const double cpu0 = CpuSeconds();
  const auto idle0 = Clock::now();
  long idleFrames = 0;
  while (Seconds(idle0, Clock::now()) < idleSeconds) {
    backend.RunFrame(scene);
    ++idleFrames;
  }
  const double idleWall = Seconds(idle0, Clock::now()), idleCpu = CpuSeconds() - cpu0;

  // The countdown, frames back to back.
  FindButton(scene, "StartBTN").Click();
  FindButton(scene, "NewGameBTN").Click();
  engine::Application::SetTargetFrameRate(100000);
  std::vector<double> frames;
  const auto count0 = Clock::now();
  while (Seconds(count0, Clock::now()) < 10) {
    const auto f0 = Clock::now();
    backend.RunFrame(scene);
    glFinish();
    frames.push_back(Seconds(f0, Clock::now()) * 1000);
  }
  // The same window with nothing to draw: what pacing alone costs.
  engine::Application::SetTargetFrameRate(60);
  engine::Scene empty;
  const double emptyCpu0 = CpuSeconds();
  const auto empty0 = Clock::now();
  while (Seconds(empty0, Clock::now()) < 2) backend.RunFrame(empty);
  const double emptyCpu = (CpuSeconds() - emptyCpu0) / Seconds(empty0, Clock::now());

  std::sort(frames.begin(), frames.end());
  double sum = 0;
  for (double f : frames) sum += f;
  auto at = [&](double q) { return frames[static_cast<std::size_t>(q * (frames.size() - 1))]; };

  std::printf("machine:   %s, %ld logical CPUs\n", CpuModel().c_str(),
              sysconf(_SC_NPROCESSORS_ONLN));
  std::printf("graphics:  %s\n", backend.GraphicsDescription().c_str());
  std::printf("first frame presented: %.1f ms after main, %.0f ms after exec (10 ms steps)\n",
              firstFrame * 1000, firstFrameFromExec * 1000);
  std::printf(
      "  of which: window, GL and sound %.1f ms, layout %.1f ms, activation %.1f ms, "
      "first frame %.1f ms\n",
      Seconds(start, opened) * 1000, Seconds(opened, loaded) * 1000,
      Seconds(loaded, activated) * 1000, (firstFrame - Seconds(start, activated)) * 1000);
  std::printf("idle Title panel: %.0f frames/s, %.3f CPU seconds per second (all threads)\n",
              idleFrames / idleWall, idleCpu / idleWall);
  std::printf("empty window at 60 frames/s: %.3f CPU seconds per second\n", emptyCpu);
  std::printf(
      "countdown, %zu frames without the limiter: mean %.2f ms, median %.2f, p95 %.2f, max %.2f\n",
      frames.size(), sum / frames.size(), at(0.5), at(0.95), frames.back());
  scene.Quit();
  return 0;
}
