// Velmora against bare programs, as whole processes, each pair run in turn in the same session so
// that the machine's drift hits both sides alike. Prints the medians and the ratios.
//
//   bench_goals [startup|idle|countdown|headless|all] [RUNS]
//
//   startup    exec to the first presented frame (and to exit), velmora's "frames 1" scenario
//              against bench_bare_window (clear, present once), with the audio the machine has
//              and with SDL's dummy audio driver
//   first      exec to the first presented frame, dummy audio, against bench_bare_quad's first
//              frame (one blended textured full-screen quad) and bench_bare_window's
//   cold       the same, each run with an empty cache folder (XDG_CACHE_HOME): a first-time user,
//              with no GL shader cache and no kept programs
//   idle       CPU per second from 2 s to 8 s on the Title panel, and peak memory at 8 s, against
//              bench_bare_quad (one blended full-screen textured quad at 60 frames a second)
//   countdown  the same while the countdown runs
//   hidden     CPU per second from 3 s to 8 s of the idle Title with its window hidden at 2 s
//              (X11 only: xdotool unmaps it), against the same window shown
//   headless   peak memory of a headless run against bench_bare_sqlite (opens the store, reads
//              the table, prints one line)
//
// The window runs use SDL_VIDEODRIVER as set, else the offscreen driver; run it under xvfb-run
// for X11. VELMORA_EXE picks another velmora to measure (an older build, for before and after).

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Run {
  double firstLine = -1;  // seconds from fork to the marker line on stdout
  double exit = 0;        // seconds from fork to reaped
  double cpuRate = 0;     // CPU seconds per second over the sampled stretch
  double peakMiB = 0;     // the largest resident size of the process
};

struct Command {
  std::vector<std::string> argv;
  std::map<std::string, std::string> env;  // empty value: unset
  std::string marker;                      // a stdout line containing this is "first frame"
  bool freshCache = false;                 // each run gets an empty XDG_CACHE_HOME
  double hideAt = 0;                       // when > 0: seconds after which its window is unmapped
};

long Ticks(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
  std::string stat((std::istreambuf_iterator<char>(in)), {});
  const auto close = stat.rfind(')');
  if (close == std::string::npos) return 0;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stol(field);
    if (i == 15) stime = std::stol(field);
  }
  return utime + stime;
}

double PeakMiB(pid_t pid) {
  std::ifstream in("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(in, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024;
  return 0;
}

// Runs xdotool's `action` on the window of the process.
void Xdotool(pid_t pid, const char* action) {
  const std::string command = "xdotool search --all --pid " + std::to_string(pid) +
                              " --name Velmora " + action + " >/dev/null";
  if (std::system(command.c_str()) != 0)
    std::fprintf(stderr, "bench_goals: %s failed\n", command.c_str());
}

// Runs `command`; when `sampleFrom` < `sampleTo`, samples its CPU between those seconds after
// the start, and its peak memory at `sampleTo`.
Run Start(const Command& command, double sampleFrom = 0, double sampleTo = 0) {
  int out[2];
  if (pipe(out) != 0) std::exit(1);
  std::string cache;
  if (command.freshCache) {
    char folder[] = "/tmp/velmora-bench-cache-XXXXXX";
    if (!mkdtemp(folder)) std::exit(1);
    cache = folder;
  }
  const auto t0 = Clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    for (const auto& [name, value] : command.env)
      value.empty() ? unsetenv(name.c_str()) : setenv(name.c_str(), value.c_str(), 1);
    if (!cache.empty()) setenv("XDG_CACHE_HOME", cache.c_str(), 1);
    dup2(out[1], 1);
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 2);
    close(out[0]);
    std::vector<char*> args;
    for (const std::string& a : command.argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  close(out[1]);
  auto since = [&] { return std::chrono::duration<double>(Clock::now() - t0).count(); };
  Run run;
  std::string pending;
  long ticks0 = 0;
  enum { Before, During, Done } sampling = sampleFrom < sampleTo ? Before : Done;
  bool hidden = command.hideAt <= 0;
  for (bool open = true; open;) {
    int timeout = -1;
    if (sampling != Done)
      timeout = std::max(
          0, static_cast<int>(((sampling == Before ? sampleFrom : sampleTo) - since()) * 1000));
    if (!hidden) {
      const int hideIn = std::max(0, static_cast<int>((command.hideAt - since()) * 1000));
      timeout = timeout < 0 ? hideIn : std::min(timeout, hideIn);
    }
    pollfd p{out[0], POLLIN, 0};
    if (poll(&p, 1, timeout) > 0) {
      char buffer[4096];
      const ssize_t n = read(out[0], buffer, sizeof buffer);
      if (n <= 0) {
        open = false;
      } else {
        pending.append(buffer, static_cast<std::size_t>(n));
        if (run.firstLine < 0 && pending.find(command.marker) != std::string::npos)
          run.firstLine = since();
      }
    }
    if (!hidden && since() >= command.hideAt) {
      hidden = true;
      Xdotool(pid, "windowunmap");
    }
    if (sampling == Before && since() >= sampleFrom) {
      ticks0 = Ticks(pid);
      sampling = During;
    } else if (sampling == During && since() >= sampleTo) {
      run.cpuRate = (Ticks(pid) - ticks0) / static_cast<double>(sysconf(_SC_CLK_TCK)) /
                    (sampleTo - sampleFrom);
      run.peakMiB = PeakMiB(pid);
      sampling = Done;
      // Shown again, so that its scenario goes on (a hidden window runs no frames) to its end.
      if (command.hideAt > 0) Xdotool(pid, "windowmap");
    }
  }
  close(out[0]);
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.exit = since();
  if (!cache.empty()) std::filesystem::remove_all(cache);
  if (run.peakMiB == 0) run.peakMiB = usage.ru_maxrss / 1024.0;
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    std::fprintf(stderr, "bench_goals: %s ended with status %d\n", command.argv[0].c_str(), status);
  return run;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

// Runs a and b in turn `runs` times and prints the median of `figure` for each and their ratio.
void Compare(const std::string& title, const Command& a, const Command& b, int runs,
             const std::vector<std::pair<std::string, std::function<double(const Run&)>>>& figures,
             double sampleFrom = 0, double sampleTo = 0) {
  std::vector<Run> as, bs;
  Start(a, sampleFrom, sampleTo);  // warm the file cache
  for (int i = 0; i < runs; ++i) {
    as.push_back(Start(a, sampleFrom, sampleTo));
    bs.push_back(Start(b, sampleFrom, sampleTo));
  }
  std::printf("%s (median of %d)\n", title.c_str(), runs);
  for (const auto& [name, figure] : figures) {
    std::vector<double> va, vb;
    for (const Run& r : as) va.push_back(figure(r));
    for (const Run& r : bs) vb.push_back(figure(r));
    const double ma = Median(va), mb = Median(vb);
    std::printf("  %-28s velmora %9.3f   baseline %9.3f   ratio %.2fx   difference %+.3f\n",
                name.c_str(), ma, mb, mb > 0 ? ma / mb : 0, ma - mb);
  }
  std::fflush(stdout);
}

std::string WriteScenario(const std::string& name, const std::string& text) {
  const std::string path = "/tmp/velmora-bench-" + std::to_string(getpid()) + "-" + name;
  std::ofstream(path) << text;
  return path;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string what = argc > 1 ? argv[1] : "all";
  const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  setenv("SDL_VIDEODRIVER", std::getenv("DISPLAY") ? "x11" : "offscreen", 0);
  const std::string prefs = "/tmp/velmora-bench-" + std::to_string(getpid()) + ".db";
  const char* other = std::getenv("VELMORA_EXE");
  const std::string exe = other && *other ? other : VELMORA_EXE;
  std::printf("machine: %ld logical CPUs; video driver %s; velmora %s\n",
              sysconf(_SC_NPROCESSORS_ONLN), std::getenv("SDL_VIDEODRIVER"), exe.c_str());
  auto velmora = [&](const std::string& scenario, std::map<std::string, std::string> env = {},
                     bool headless = false) {
    Command c{{exe}, std::move(env), "screen="};
    if (headless) c.argv.push_back("--headless");
    c.argv.insert(c.argv.end(), {"--scenario", scenario, "--prefs", prefs});
    return c;
  };
  const std::string firstFrame = WriteScenario("first.scenario", "frames 1\nprint screen\nquit\n");
  const std::string idle = WriteScenario("idle.scenario", "frames 1\nprint screen\nwait 9\nquit\n");
  const std::string countdown =
      WriteScenario("countdown.scenario",
                    "frames 1\nprint screen\nclick StartBTN\nclick NewGameBTN\nwait 9\nquit\n");
  const Command bareWindow{{BARE_WINDOW_EXE}, {}, "presented"};
  const Command bareQuad{{BARE_QUAD_EXE, "9.5"}, {}, "presented"};
  auto ms = [](double s) { return s * 1000; };

  if (what == "startup" || what == "all") {
    for (const std::string audio : {"", "dummy"}) {
      Compare(std::string("start-up, audio ") + (audio.empty() ? "as the machine has" : "dummy"),
              velmora(firstFrame, {{"SDL_AUDIODRIVER", audio}}), bareWindow, runs,
              {{"first frame, ms", [&](const Run& r) { return ms(r.firstLine); }},
               {"exit, ms", [&](const Run& r) { return ms(r.exit); }}});
    }
  }
  for (const bool cold : {false, true}) {
    if (what != (cold ? "cold" : "first") && what != "all") continue;
    Command app = velmora(firstFrame, {{"SDL_AUDIODRIVER", "dummy"}});
    Command quad{{BARE_QUAD_EXE, "0.001"}, {}, "presented"};
    Command window = bareWindow;
    for (Command* c : {&app, &quad, &window}) c->freshCache = cold;
    const std::string kind = cold ? "cold" : "warm";
    Compare("first frame, " + kind + ", against the bare quad", app, quad, runs,
            {{"first frame, ms", [&](const Run& r) { return ms(r.firstLine); }}});
    Compare("first frame, " + kind + ", against the bare window", app, window, runs,
            {{"first frame, ms", [&](const Run& r) { return ms(r.firstLine); }}});
  }
  const auto cpuAndMemory = std::vector<std::pair<std::string, std::function<double(const Run&)>>>{
      {"CPU seconds per second", [](const Run& r) { return r.cpuRate; }},
      {"peak memory, MiB", [](const Run& r) { return r.peakMiB; }}};
  if (what == "idle" || what == "all")
    Compare("idle Title panel, 2 s to 8 s", velmora(idle), bareQuad, std::min(runs, 5),
            cpuAndMemory, 2, 8);
  if (what == "hidden" && std::getenv("DISPLAY")) {
    Command hiddenApp = velmora(idle);
    hiddenApp.hideAt = 2;
    Compare("idle Title panel hidden at 2 s, 3 s to 8 s", hiddenApp, velmora(idle),
            std::min(runs, 5), cpuAndMemory, 3, 8);
  }
  if (what == "countdown" || what == "all")
    Compare("countdown, 2 s to 8 s", velmora(countdown), bareQuad, std::min(runs, 5), cpuAndMemory,
            2, 8);
  if (what == "headless" || what == "all") {
    Command bareSqlite{{BARE_SQLITE_EXE, prefs}, {}, "rows"};
    Compare("headless run", velmora(firstFrame, {}, true), bareSqlite, runs,
            {{"peak memory, MiB", [](const Run& r) { return r.peakMiB; }},
             {"exit, ms", [&](const Run& r) { return ms(r.exit); }}});
  }
  for (const std::string& path :
       {firstFrame, idle, countdown, prefs, prefs + "-wal", prefs + "-shm"})
    std::remove(path.c_str());
  return 0;
}
