#pragma once
// The process-wide services in one object: the screen being run, the frame clock, the keys, the
// platform and its frame pacing and motion setting, the asset root, the log sink, the random
// generator and the main-thread queue; and, for the rooms above the core, the audio device and the
// sound switches, the preference store, the Java and ad bridges, with what those rooms make for
// themselves (an in-memory store, the desktop simulators, the default fonts).
//
// A backend owns one and installs it while it lives, so a new backend fills one struct and a test
// gets a fresh process state by building a backend (or a Context). A process that installs none
// runs on a default one made on first use. The services' own accessors (Scene::Current(),
// Time::time(), engine::Prefs(), engine::Ads(), ...) read the installed context.
//
// Contexts are installed and removed on the main thread, while no other thread posts to one.

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

class AdBridge;
class AudioDevice;
class JavaBridge;
class Platform;
class PrefStore;
class Scene;
enum class KeyCode;

// The frame clock, as the backend advances it (see Time.h).
struct FrameClock {
  double time = 0;
  double unscaledTime = 0;
  float deltaTime = 0;
  float unscaledDeltaTime = 0;
  std::uint64_t frameCount = 0;
};

// The keys of this frame and the next (see Input.h).
struct KeyState {
  std::set<KeyCode> pending, down;
  bool pendingShift = false, shiftHeld = false;
  const void* captor = nullptr;  // the layer that has captured the keys, if any
};

// Tasks posted from any thread for the main thread (see MainThread.h).
struct TaskQueue {
  std::mutex mutex;
  std::vector<std::function<void()>> tasks;
};

class Context {
 public:
  Context();
  // Takes its own services down, the last made first, then uninstalls itself if installed (the
  // one installed before it comes back: contexts go in the reverse order of installing).
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // The installed context, or the process's default one.
  static Context& Current();
  // Makes this the current context until it is destroyed or another is installed.
  void Install();

  Scene* scene = nullptr;        // the screen being run; not owned
  Platform* platform = nullptr;  // the backend; not owned
  int vSyncCount = 1;
  int targetFrameRate = -1;
  bool reduceMotion = false;    // see Application::ReduceMotion
  std::string displayLanguage;  // see Application::DisplayLanguage
  FrameClock clock;
  KeyState keys;
  std::string assetRoot = "assets";
  LogSink logSink;  // empty: standard error
  std::mt19937_64 random{std::random_device{}()};
  TaskQueue mainThread;

  // Installed by the backend or the app; not owned. Null: the room's own default (below).
  AudioDevice* audio = nullptr;
  bool musicOn = true;  // the sound switches (see Audio.h)
  bool effectsOn = true;
  PrefStore* prefs = nullptr;
  JavaBridge* java = nullptr;
  AdBridge* ads = nullptr;

  // A service of type T that a room above the core keeps per context (its in-memory store, its
  // simulator, its font cache): made by `make` on first use, destroyed with the context, the
  // last made first.
  template <class T, class Make>
  T& Own(Make make) {
    static const char key = 0;  // one address per T
    for (auto& [k, service] : owned_)
      if (k == &key) return *static_cast<T*>(service.get());
    std::shared_ptr<T> made = make();
    T& result = *made;
    owned_.emplace_back(&key, std::move(made));
    return result;
  }

 private:
  std::vector<std::pair<const void*, std::shared_ptr<void>>> owned_;
  Context* previous_ = nullptr;
  bool installed_ = false;
};

}  // namespace engine
