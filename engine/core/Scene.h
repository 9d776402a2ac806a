#pragma once
// The screen: every live object and every template, the frame's update phases, timed sequences,
// tweens and deferred removal.
//
// Frame order (the backend drives it):
//   BeginFrame (Time, Input)  ->  Update(): Start of new components, Update of every live
//   component in creation order, sequences whose wait is over, tweens  ->  render  ->
//   EndOfFrame(): end-of-frame sequences, deferred removals  ->  frame pacing.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Sequence.h"

namespace engine {

class Tween;

class Scene {
 public:
  Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  // Removes everything still there, running OnDisable and OnDestroy.
  ~Scene();

  // The scene the backend runs; components reach it through their object.
  static Scene* Current();
  static void SetCurrent(Scene* scene);

  // Creates a live object (a root when parent is nullptr). While the scene is being built
  // (before Activate) lifecycle steps wait; afterwards they run at once.
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // Creates a template root: never live, never updated, never found by tag.
  Object* CreateTemplate(std::string name);
  Object* CreateTemplateChild(std::string name, Object* parent);
  // Ends the build: Awake and OnEnable of everything shown, parents before children.
  void Activate();
  bool IsActivated() const { return activated_; }

  // Copies `original` (a template or a live object) with its components and field values, under
  // `parent` (nullptr: a root), keeping its local position, rotation and scale. The copy is live
  // at once if it is shown.
  Object* Instantiate(const Object& original, Object* parent = nullptr);
  // Marks the object (and its subtree) removed: no longer found at once, gone at the end of frame.
  void Destroy(Object* object);

  const std::vector<std::unique_ptr<Object>>& Roots() const { return roots_; }
  const std::vector<std::unique_ptr<Object>>& Templates() const { return templates_; }
  // The first live object carrying `tag`, in hierarchy order; nullptr when none.
  Object* FindWithTag(std::string_view tag) const;
  // Every object (live or hidden, not removed, templates excluded) named `name`.
  std::vector<Object*> FindAllByName(std::string_view name) const;
  // Active and enabled components of type T, in creation order.
  template <class T>
  std::vector<T*> FindActiveComponents() const {
    std::vector<T*> found;
    for (Component* c : components_)
      if (c && c->IsActiveAndEnabled())
        if (auto* t = dynamic_cast<T*>(c)) found.push_back(t);
    return found;
  }

  // Frame phases.
  void Update();
  void EndOfFrame();
  void SetPaused(bool paused);
  void Quit();

  // Notified when a copy is made and when an object is finally removed.
  std::function<void(const Object&)> onSpawn;
  std::function<void(const Object&)> onRemove;

  // Used by Component, Object and the UI's tweens.
  void StartSequence(Component* owner, Sequence sequence);
  void StopSequences(const Component* owner);
  void RegisterComponent(Component* component);
  void Rename(Object* object, const std::string& name);
  void AddTween(Tween* tween);
  void RemoveTween(Tween* tween);
  void ActivateTree(Object* object);
  void DeactivateTree(Object* object);

 private:
  friend class Object;

  struct Running {
    Sequence::Handle handle;
    Component* owner;
    bool running = false;
    bool cancelled = false;
  };

  void Resume(Running& running);
  void ResumeWhere(const std::function<bool(const WaitState&)>& ready);
  void DestroyNow(Object* object);
  void RunDestroy(Object* object);
  void Forget(Object* object);  // drops it from the names
  void Compact();
  std::unique_ptr<Object> CloneTree(const Object& original);

  std::vector<std::unique_ptr<Object>> roots_;
  std::vector<std::unique_ptr<Object>> templates_;
  std::vector<Component*> components_;  // creation order; null once removed
  std::vector<std::unique_ptr<Running>> sequences_;
  // The same sequences by owner, so that hiding a tree costs its own components' sequences,
  // not every sequence of the screen (clicks without a frame between pile them up).
  std::unordered_map<const Component*, std::vector<Running*>> sequencesByOwner_;
  std::vector<Tween*> tweens_;
  // Screen objects by name, so that finding one by name costs the same however many copies of
  // other objects are waiting for their removal.
  std::unordered_map<std::string, std::unordered_set<Object*>> byName_;
  std::vector<Object*> pendingRemoval_;
  bool activated_ = false;
  bool destroying_ = false;
};

// Components use these through their object's scene.
Object* Instantiate(const Object& original, Object* parent = nullptr);
void Destroy(Object* object);

}  // namespace engine
