#pragma once
// Components: the behaviour attached to objects. The scene calls their lifecycle steps:
//   Awake      once, when the object is first active in the hierarchy (at creation or later)
//   OnEnable   each time the component becomes active and enabled
//   Start      once, before its first Update
//   Update     each frame while active and enabled
//   OnDisable  each time it stops being active and enabled
//   OnDestroy  when its object is removed (if it was ever awake)
//   OnApplicationPause(bool), OnApplicationQuit
// Derive through Behaviour<Derived, Base> so that copies of templates can clone the component
// with its field values.

#include <memory>

#include "engine/core/Sequence.h"

namespace engine {

class Object;
class Scene;

class Component {
 public:
  Component() = default;
  // Copies take the field values only: a copy belongs to no object and has run no lifecycle step.
  Component(const Component& other) : enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  virtual ~Component() = default;

  Object& GetObject() const { return *object_; }
  template <class T>
  T* GetComponent() const;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and its object and all the object's parents shown.
  bool IsActiveAndEnabled() const;

  // Starts a timed sequence owned by this component; its first step runs before this returns.
  void StartSequence(Sequence sequence);
  // Ends every sequence of this component.
  void StopAllSequences();

  virtual std::unique_ptr<Component> Clone() const = 0;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}

 private:
  friend class Object;
  friend class Scene;

  Object* object_ = nullptr;
  bool enabled_ = true;
  bool awake_ = false;
  bool started_ = false;
  bool onEnableCalled_ = false;
  std::size_t sceneIndex_ = 0;  // where the scene's creation-order list holds it
};

// Base for concrete components: supplies Clone through the copy constructor.
template <class Derived, class Base = Component>
class Behaviour : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace engine

#include "engine/core/Object.h"

template <class T>
T* engine::Component::GetComponent() const {
  return object_->GetComponent<T>();
}
