#pragma once
// A headless app for tests: an in-memory preference store (or a file), the headless backend
// printing into a buffer, a registry with the engine's and the app's components, and a layout
// loaded from text. Drive it with frames and waits, or with scenario text through the runner.

#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "AppComponents.h"
#include "AppScenario.h"
#include "AppStatics.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/bridge/DesktopAdBridge.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scenario/ScenarioRunner.h"
#include "lives/VitalonManager.h"
#include "shell/LanguageTextController.h"
#include "shell/MenuController.h"

namespace testing_support {

// A table case's description as a test name: letters and digits, the rest underscores.
inline std::string CaseName(std::string what) {
  for (char& c : what)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return what;
}

class Harness {
 public:
  explicit Harness(engine::HeadlessBackend::Options options = {},
                   std::unique_ptr<engine::PrefStore> store = engine::PrefStore::InMemory())
      : prefs(std::move(store)), backend(options, out) {
    engine::Assets::Locate("");  // VELMORA_ASSETS, which ctest sets to the build's assets
    // The backend's context is fresh; the app's own statics are put back here: each harness
    // starts as a fresh process.
    velmora::ResetAppStatics();
    engine::SetPrefs(prefs.get());
    ads.localize = velmora::LanguageTextController::AddTo;
    engine::SetAdBridge(&ads);
    engine::RegisterEngineComponents(registry);
    velmora::RegisterAppComponents(registry);
    previousSink_ = engine::SetLogSink([this](engine::LogLevel level, std::string_view message) {
      backend.Print(std::string("log ") + engine::LogLevelName(level) + ": " +
                    std::string(message));
    });
  }
  ~Harness() {
    scene.reset();
    layout.reset();
    engine::SetLogSink(previousSink_);
    engine::SetPrefs(nullptr);
    engine::SetAdBridge(nullptr);
  }

  // Loads `json` into a fresh scene; returns the loader's error (empty on success). The scene is
  // activated unless `activate` is false.
  std::string Load(std::string_view json, bool activate = true) {
    scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene.get());
    scene->onSpawn = [this](const engine::Object& o) { backend.Print("spawn " + o.Name()); };
    scene->onRemove = [this](const engine::Object& o) { backend.Print("remove " + o.Name()); };
    std::string error;
    layout = engine::LoadLayoutText(json, "test.json", *scene, registry, error);
    if (layout && activate) scene->Activate();
    return error;
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) backend.RunFrame(*scene);
  }
  // Runs frames until `seconds` of game time have passed.
  void Wait(double seconds) { Frames(static_cast<int>(seconds * backend.Fps() + 0.5)); }

  engine::Object& Find(const std::string& name) {
    auto found = scene->FindAllByName(name);
    EXPECT_EQ(found.size(), 1u) << "objects named " << name;
    if (found.empty()) throw std::runtime_error("no object named " + name);
    return *found[0];
  }
  template <class T>
  T& Get(const std::string& name) {
    T* component = Find(name).GetComponent<T>();
    if (!component) throw std::runtime_error(name + " lacks the component");
    return *component;
  }

  // Runs scenario text on the loaded layout (which must be loaded with activate false, or the
  // runner's start step activates it); returns the outcome.
  engine::ScenarioRunner::Outcome RunScenario(const std::string& text) {
    return ScenarioRunner()->RunText(text, "test.scenario");
  }
  // A runner of scenarios on the loaded layout, as RunScenario runs them.
  std::unique_ptr<engine::ScenarioRunner> ScenarioRunner() {
    auto runner = std::make_unique<engine::ScenarioRunner>(
        backend,
        [this]() -> engine::Scene* {
          if (!scene->IsActivated()) scene->Activate();
          return scene.get();
        },
        [this] {
          scene->Quit();
          scene.reset();
        });
    velmora::AddAppScenarioCommands(*runner);
    runner->SetErrorStream(out);
    return runner;
  }

  // Loads the app's own screen layout.
  std::string LoadMain(bool activate = true) {
    std::ifstream in(engine::Assets::Path("layout/main.json"));
    std::stringstream text;
    text << in.rdbuf();
    return Load(text.str(), activate);
  }

  // The output so far, one entry per line; Clear forgets it.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // The output lines that contain `part`.
  std::vector<std::string> Matching(const std::string& part) const {
    std::vector<std::string> found;
    for (const std::string& line : Lines())
      if (line.find(part) != std::string::npos) found.push_back(line);
    return found;
  }
  void Clear() { out.str(""); }

  std::ostringstream out;
  std::unique_ptr<engine::PrefStore> prefs;
  engine::HeadlessBackend backend;
  engine::ComponentRegistry registry;
  engine::DesktopAdBridge ads;  // a fresh rewarded-video simulator, filling every request
  // The layout owns what the scene's components point at: declared first, it goes after it.
  std::unique_ptr<engine::LoadedLayout> layout;
  std::unique_ptr<engine::Scene> scene;

 private:
  engine::LogSink previousSink_;
};

}  // namespace testing_support
