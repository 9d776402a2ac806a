// velmora: picks a backend, opens the preference store, loads the screen layout and runs.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <locale>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

#include "AppComponents.h"
#include "AppScenario.h"
#include "Options.h"
#ifndef __EMSCRIPTEN__
#include "SingleInstance.h"
#endif
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/backends/sdl/SdlBackend.h"
#ifdef __EMSCRIPTEN__
#include "engine/backends/sdl/WebPage.h"
#endif
#include "engine/bridge/DesktopAdBridge.h"
#include "engine/core/Assets.h"
#include "engine/core/InputFile.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scenario/ScenarioRunner.h"
#include "shell/LanguageTextController.h"
#include "shell/MenuController.h"

namespace {

std::string DefaultPrefsPath() {
#ifdef __EMSCRIPTEN__
  return "velmora";  // the page's store in the browser, by name
#else
  namespace fs = std::filesystem;
  fs::path dir;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    dir = xdg;
  else if (const char* home = std::getenv("HOME"); home && *home)
    dir = fs::path(home) / ".local" / "share";
  else
    dir = fs::temp_directory_path();
  return (dir / "velmora" / "prefs.db").string();  // the store makes the folders it needs
#endif
}

// The device language from the environment: "tr_TR.UTF-8" gives "tr"; C and POSIX give none.
std::string LanguageFromEnvironment() {
  for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    if (!value || !*value) continue;
    const std::string v = value;
    if (v == "C" || v.rfind("C.", 0) == 0 || v == "POSIX") return "";
    if (v.size() >= 2 && std::isalpha(static_cast<unsigned char>(v[0])) &&
        std::isalpha(static_cast<unsigned char>(v[1])))
      return {static_cast<char>(std::tolower(v[0])), static_cast<char>(std::tolower(v[1]))};
  }
  return "";
}

// The device's number punctuation (a decimal comma on many phones) for reading numbers that an
// older version stored in it. Only that: the C locale, and with it printf and the log, keeps '.'.
void UseDeviceNumberLocale() {
  // Where LC_NUMERIC comes from, in setlocale's order. C, POSIX and their encodings (C.UTF-8)
  // punctuate numbers as the C locale does: nothing to load for them.
  std::string_view name;
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    if (const char* value = std::getenv(variable); value && *value) {
      name = value;
      break;
    }
  }
  if (name.empty() || name == "C" || name == "POSIX" || name.starts_with("C.")) return;
  try {
    // "" is the environment's choice (LC_ALL, LC_NUMERIC, LANG), as on a phone its settings.
    std::locale::global(std::locale(std::locale::classic(), new std::numpunct_byname<char>("")));
  } catch (const std::runtime_error&) {
    // A locale the environment names but the system lacks: numbers stay as in C.
  }
}

struct App {
  engine::ComponentRegistry registry;
  // The layout owns the clips and materials the scene's components point at: declared first, it
  // goes after the scene.
  std::unique_ptr<engine::LoadedLayout> layout;
  std::unique_ptr<engine::Scene> scene;

  // Loads the layout into a fresh scene and starts it; reports and returns false on failure.
  bool Start() {
    scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene.get());
    std::string error;
    layout = engine::LoadLayout(engine::Assets::Path("layout/main.json"), *scene, registry, error);
    if (!layout) {
      std::fprintf(stderr, "velmora: %s\n", error.c_str());
      scene.reset();
      return false;
    }
    return true;
  }
  void Activate() { scene->Activate(); }
  void QuitSteps() {
    scene->Quit();
    scene.reset();
    layout.reset();
  }
};

// A runner of scenario files on a backend, with the app's own commands.
std::unique_ptr<engine::ScenarioRunner> AppScenarioRunner(engine::ScenarioHost& backend, App& app) {
  engine::SetLogSink([&backend](engine::LogLevel level, std::string_view message) {
    backend.Print(std::string("log ") + engine::LogLevelName(level) + ": " + std::string(message));
  });
  auto runner = std::make_unique<engine::ScenarioRunner>(
      backend,
      [&]() -> engine::Scene* {
        if (!app.Start()) return nullptr;
        app.scene->onSpawn = [&backend](const engine::Object& o) {
          backend.Print("spawn " + o.Name());
        };
        app.scene->onRemove = [&backend](const engine::Object& o) {
          backend.Print("remove " + o.Name());
        };
        app.Activate();
        return app.scene.get();
      },
      [&] { app.QuitSteps(); });
  velmora::AddAppScenarioCommands(*runner);
  return runner;
}

// The exit status a scenario's run gives.
int ExitStatus(engine::ScenarioRunner::Outcome outcome) {
  switch (outcome) {
    case engine::ScenarioRunner::Outcome::Quit:
      return 0;
    case engine::ScenarioRunner::Outcome::Failed:
      return 1;
    case engine::ScenarioRunner::Outcome::Ended:
      // As if the process were killed: no quit steps, no teardown. What is stored is stored. (In
      // a page, where nothing ends the process, its frames stop and all is left as it is.)
      std::cout.flush();
      std::fflush(nullptr);
      std::_Exit(0);
  }
  return 0;
}

// Installs into the backend's fresh context what the app runs on besides it.
using InstallServices = std::function<void()>;

int RunHeadless(const velmora::Options& options, App& app, const InstallServices& install) {
  engine::HeadlessBackend::Options backendOptions;
  backendOptions.fps = options.fps;
  backendOptions.deviceClockMs = options.deviceClockMs;
  backendOptions.language = options.language.empty() ? LanguageFromEnvironment() : options.language;
  engine::HeadlessBackend backend(backendOptions, std::cout);
  install();
  const std::string scenario =
      options.scenario.empty() ? engine::Assets::Path("scenarios/demo.scenario") : options.scenario;
  return ExitStatus(AppScenarioRunner(backend, app)->Run(scenario));
}

// What the app runs on, from main's start to the end of its frames, torn down in this order's
// reverse. In a page all this outlives main (RunFrames).
struct Process {
  velmora::Options options;
#ifndef __EMSCRIPTEN__
  std::optional<velmora::SingleInstance> instance;  // held until the process ends
#endif
  std::unique_ptr<engine::PrefStore> prefs;
  // Before the app and the backend, so the rewarded-video simulator outlives the screen that
  // uses it.
  std::optional<engine::DesktopAdBridge> ads;
  App app;
  std::unique_ptr<engine::SdlBackend> window;
  std::unique_ptr<engine::ScenarioRunner> runner;
};

// Runs one frame of the app; once the app is done, it gives the exit status instead.
using Frame = std::function<std::optional<int>()>;

// Runs the app's frames until it is done. A page must return to the browser between frames: there
// main returns after the first, and the page's animation frames run the others, `process` kept
// until they end (on the desktop, this call keeps it).
int RunFrames([[maybe_unused]] std::unique_ptr<Process> process, const Frame& frame) {
#ifdef __EMSCRIPTEN__
  // The page's back gesture asks which screen is up (app/web/leaving.js), and the page shows
  // what follows the app once it is done.
  const auto pageFrame = [frame] {
    const auto status = frame();
    engine::web::SetPageState("screen", velmora::MenuController::CurrentScene);
    if (status) engine::web::AppEnded();
    return status;
  };
  if (const auto status = pageFrame()) return *status;
  engine::web::RunEachAnimationFrame(
      [kept = std::shared_ptr<Process>(std::move(process)), pageFrame] { return !pageFrame(); });
  return 0;
#else
  for (;;)
    if (const auto status = frame()) return *status;
#endif
}

// The window: the app until the window closes, or a scenario at the real pace.
int RunWindow(std::unique_ptr<Process> process, const InstallServices& install) {
  Process& p = *process;
  engine::SdlBackend::Options backendOptions;
  backendOptions.language = p.options.language;
  p.window = std::make_unique<engine::SdlBackend>(backendOptions, std::cout);
  engine::SdlBackend& backend = *p.window;
  install();
  std::string error;
  if (!backend.Open(error)) {
    std::fprintf(stderr, "velmora: %s\n", error.c_str());
    return 1;
  }
  // Another start on this store asks for the window (one syscall a frame to look).
#ifndef __EMSCRIPTEN__
  auto raiseIfAsked = [&p, &backend] {
    if (p.instance && p.instance->RaiseRequested()) {
      engine::LogInfo("another start on this store asked for the window");
      backend.Raise();
    }
  };
#else
  auto raiseIfAsked = [] {};  // the page keeps one live tab its own way
#endif
  if (!p.options.scenario.empty()) {
    p.runner = AppScenarioRunner(backend, p.app);
    backend.AddScenarioCommands(*p.runner);
    if (!p.runner->Load(p.options.scenario))
      return ExitStatus(engine::ScenarioRunner::Outcome::Failed);
    return RunFrames(std::move(process), [&p, raiseIfAsked]() -> std::optional<int> {
      raiseIfAsked();
      if (const auto outcome = p.runner->Step()) return ExitStatus(*outcome);
      return std::nullopt;
    });
  }
  if (!p.app.Start()) return 1;
  p.app.Activate();
  return RunFrames(std::move(process), [&p, &backend, raiseIfAsked]() -> std::optional<int> {
    if (backend.QuitRequested()) {
      p.app.QuitSteps();
      return 0;
    }
    raiseIfAsked();
    backend.RunFrame(*p.app.scene);
    return std::nullopt;
  });
}

bool HasDisplay() {
#ifdef __EMSCRIPTEN__
  return true;  // the page's canvas
#else
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"})
    if (const char* v = std::getenv(name); v && *v) return true;
  return false;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  auto process = std::make_unique<Process>();
  velmora::Options& options = process->options;
  std::string error;
  if (!velmora::ParseOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "velmora: %s\nTry 'velmora --help' for more information.\n",
                 error.c_str());
    return 2;
  }
  if (options.help) {
    std::fputs(velmora::HelpText(), stdout);
    return 0;
  }
  if (options.version) {
    std::fputs(velmora::VersionText().c_str(), stdout);
    return 0;
  }
  if (!options.headless && !HasDisplay()) {
    std::fprintf(stderr,
                 "velmora: no display; run it with --headless (optionally --scenario FILE), or "
                 "with SDL_VIDEODRIVER=offscreen to draw without one\n");
    return 2;
  }
  const std::string prefsPath = options.prefs.empty() ? DefaultPrefsPath() : options.prefs;
  // A store that is there must be a file: SQLite would take a device such as /dev/zero as one.
  constexpr std::uintmax_t kMaxStoreBytes = 256u << 20;
  if (std::error_code ec; std::filesystem::exists(prefsPath, ec)) {
    if (const std::string why = engine::CheckInputFile(prefsPath, kMaxStoreBytes); !why.empty()) {
      std::fprintf(stderr, "velmora: preference store %s: %s\n", prefsPath.c_str(), why.c_str());
      return 2;
    }
  }
#ifndef __EMSCRIPTEN__
  velmora::SingleInstance& instance = process->instance.emplace(prefsPath);
  if (instance.AlreadyRunning()) {
    if (!options.headless) instance.AskToRaise();
    std::fprintf(stderr, "velmora: already running with %s\n", prefsPath.c_str());
    return 3;
  }
  if (!instance.Problem().empty())
    std::fprintf(stderr, "velmora: %s\n", instance.Problem().c_str());
#endif
  UseDeviceNumberLocale();
  // Under a file-size limit a write past it fails (and the store says so) instead of killing us.
  std::signal(SIGXFSZ, SIG_IGN);
  process->prefs = engine::PrefStore::Open(prefsPath);
  engine::PrefStore* prefs = process->prefs.get();
  engine::DesktopAdBridge& ads = process->ads.emplace(options.ads);
  ads.localize = velmora::LanguageTextController::AddTo;
  const InstallServices install = [&] {
    engine::Assets::Locate(argv[0]);
    if (options.seed) engine::Random::Seed(*options.seed);
    engine::SetPrefs(prefs);
    engine::SetAdBridge(&ads);
#ifdef __EMSCRIPTEN__
    engine::SetLogSink(engine::web::LogToConsole);
#endif
  };

  App& app = process->app;
  engine::RegisterEngineComponents(app.registry);
  velmora::RegisterAppComponents(app.registry);
  if (options.headless) return RunHeadless(options, app, install);
  return RunWindow(std::move(process), install);
}
