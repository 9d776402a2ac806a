#pragma once
// What the fuzz targets share: a headless app that starts afresh for each input (a new context
// with the build's assets, a new scene, an empty in-memory store, a fresh ad simulator, a new
// virtual clock), with the engine's and the app's components registered and the log silenced,
// and the app's font.

#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "AppComponents.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Text.h"
#include "lives/VitalonManager.h"
#include "shell/MenuController.h"

namespace fuzz {

inline void UseBuildAssets() {
  engine::Assets::Locate("");
  if (!std::getenv("VELMORA_ASSETS")) engine::Assets::SetRoot(VELMORA_BUILD_ASSETS);
}

// A screen of each engine control, for scenarios.
constexpr std::string_view kSmallScreen = R"({"objects": [
  {"name": "Canvas", "stretch": true, "children": [
    {"name": "Go", "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "Label", "components": [{"type": "Text", "text": "x"}]},
    {"name": "Switch", "components": [{"type": "Image"}, {"type": "Toggle"}]},
    {"name": "Level", "components": [{"type": "Slider", "maxValue": 10}]},
    {"name": "Hidden", "active": false, "components": [{"type": "Button"}]}]}]})";

// One label with a letter spacer.
constexpr std::string_view kSpacedLabel = R"({"objects": [
  {"name": "Label", "size": [400, 200], "components": [
    {"type": "Text", "text": "", "fontSize": 40},
    {"type": "LetterSpacer", "useRichText": true, "m_spacing": 10}]}]})";

class App {
 public:
  App() {
    UseBuildAssets();
    assetRoot_ = engine::Assets::Root();
    // Made before this (static) harness, the app's own statics outlive it: the scene's removal at
    // exit still finds the lives' table.
    velmora::VitalonManager::ResetForTests();
    engine::RegisterEngineComponents(registry_);
    velmora::RegisterAppComponents(registry_);
  }
  ~App() { TearDown(); }
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  // A fresh process, as far as the app can tell.
  void Reset() {
    TearDown();
    out_.str("");
    engine::HeadlessBackend::Options options;
    options.fps = 1;  // fewer frames for a long wait; the same commands
    backend_ = std::make_unique<engine::HeadlessBackend>(options, out_);
    // The backend's context starts from the defaults: the assets and the quiet log go into it.
    engine::Assets::SetRoot(assetRoot_);
    engine::SetLogSink([](engine::LogLevel, std::string_view) {});
    prefs_ = engine::PrefStore::InMemory();
    engine::SetPrefs(prefs_.get());
    velmora::VitalonManager::ResetForTests();
    velmora::MenuController::CurrentScene = "Title Screen";
    scene = std::make_unique<engine::Scene>();
    engine::Scene::SetCurrent(scene.get());
  }

  bool Load(std::string_view json, std::string& error) {
    layout_ = engine::LoadLayoutText(json, "fuzz.json", *scene, registry_, error);
    return layout_ != nullptr;
  }
  void Frame() { backend_->RunFrame(*scene); }
  engine::HeadlessBackend& Backend() { return *backend_; }

  std::unique_ptr<engine::Scene> scene;

 private:
  // The scene goes first: its components' removal still writes to the store and reads the
  // backend's context.
  void TearDown() {
    scene.reset();
    layout_.reset();
    backend_.reset();
    prefs_.reset();
  }

  engine::ComponentRegistry registry_;
  std::string assetRoot_;
  std::unique_ptr<engine::PrefStore> prefs_;
  std::ostringstream out_;
  std::unique_ptr<engine::HeadlessBackend> backend_;
  std::unique_ptr<engine::LoadedLayout> layout_;
};

inline const engine::FontFamily& Font() {
  UseBuildAssets();
  const engine::FontFamily* family = engine::DefaultFontFamily();
  if (!family) __builtin_trap();
  return *family;
}

}  // namespace fuzz
