#pragma once
// The base of a component of which one instance runs (VitalonBehaviour). The first T created is
// registered and kept across screen changes; a T created while one is registered removes its own
// object and must do nothing more.

#include <mutex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace velmora {

template <class T>
class Singleton : public engine::Component {
 public:
  // The registered T. When none is, the first active T of the current scene is looked up and
  // registered (nullptr when there is none); Instance never creates one.
  static T* Instance() {
    std::lock_guard<std::mutex> guard(_lock);
    if (!_instance) {
      engine::Scene* scene = engine::Scene::Current();
      const std::vector<T*> found =
          scene ? scene->template FindActiveComponents<T>() : std::vector<T*>{};
      _instance = found.empty() ? nullptr : found.front();
      if (found.size() > 1)
        engine::LogError(
            "[Singleton] Something went really wrong  - there should never be more than 1 "
            "singleton! Reopening the scene might fix it.");
    }
    return _instance;
  }

 protected:
  // The single-instance rule, for T's Awake. Returns false when another T is registered: this one
  // has then removed its object.
  bool RegisterSingleInstance() {
    T* self = static_cast<T*>(this);
    if (_instance && _instance != self &&
        GetObject().GetScene().template FindActiveComponents<T>().size() > 1) {
      engine::Destroy(&GetObject());
      return false;
    }
    // On the phone the instance's object is also kept across scene loads; this app has one.
    if (!_instance) _instance = self;
    return true;
  }
  bool IsRegistered() const { return _instance == static_cast<const T*>(this); }

  // A removed instance is no longer registered.
  void OnDestroy() override {
    if (IsRegistered()) _instance = nullptr;
  }

  // Forgets the registered instance (a fresh run).
  static void ForgetInstance() { _instance = nullptr; }

 private:
  static inline T* _instance = nullptr;
  static inline std::mutex _lock;
};

}  // namespace velmora
