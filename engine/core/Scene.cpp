/*
 * Runs a screen: owns its object trees, calls the lifecycle steps of their components, and moves
 * timed sequences and tweens along. Update does the frame's main work; EndOfFrame resumes the last
 * waits and carries out the removals that Destroy has marked. Callbacks may create, hide or
 * destroy objects, so the scene-wide component and tween lists are walked by index, and a removed
 * entry becomes null until a later sweep drops it.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <exception>

#include "engine/core/Context.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/Tween.h"

namespace engine {
namespace {

// A timed wait counts as over when the clock is within this of its end: virtual frame times are
// sums of exact fractions that may land one rounding step short.
constexpr double kTimeEpsilon = 1e-7;

template <class F>
void ForEachPreOrder(Object* object, F&& f) {
  f(object);
  for (std::size_t i = 0; i < object->Children().size(); ++i)
    ForEachPreOrder(object->Children()[i].get(), f);
}

}  // namespace

Scene::Scene() = default;

Scene::~Scene() {
  destroying_ = true;
  while (!roots_.empty()) {
    Object* last = roots_.back().get();
    DestroyNow(last);
    // Searched from the end: a removal step may have added roots.
    const auto it =
        std::find_if(roots_.rbegin(), roots_.rend(), [last](auto& o) { return o.get() == last; });
    // A reverse iterator's base is one past its element: for A B C with `it` at C, it.base() is
    // the end and next(it).base() is C itself.
    roots_.erase(std::next(it).base());
  }
  for (auto& running : sequences_)
    if (running->handle) running->handle.destroy();
  sequences_.clear();
  templates_.clear();
  if (Context::Current().scene == this) Context::Current().scene = nullptr;
}

Scene* Scene::Current() {
  return Context::Current().scene;
}
void Scene::SetCurrent(Scene* scene) {
  Context::Current().scene = scene;
}

Object* Scene::CreateObject(std::string name, Object* parent) {
  auto object = std::make_unique<Object>(*this, std::move(name), false);
  Object* created = object.get();
  created->parent_ = parent;
  byName_[created->name_].insert(created);
  (parent ? parent->children_ : roots_).push_back(std::move(object));
  if (activated_ && created->IsLive()) ActivateTree(created);
  return created;
}

Object* Scene::CreateTemplate(std::string name) {
  templates_.push_back(std::make_unique<Object>(*this, std::move(name), true));
  return templates_.back().get();
}

Object* Scene::CreateTemplateChild(std::string name, Object* parent) {
  auto object = std::make_unique<Object>(*this, std::move(name), true);
  object->parent_ = parent;
  parent->children_.push_back(std::move(object));
  return parent->children_.back().get();
}

void Scene::Activate() {
  // Set first, so that objects created while the roots wake are woken by the call that creates
  // them. The loop may meet such a root again; its flags then keep Awake and OnEnable from running
  // twice.
  activated_ = true;
  for (std::size_t i = 0; i < roots_.size(); ++i)
    if (roots_[i]->IsLive()) ActivateTree(roots_[i].get());
}

void Scene::RegisterComponent(Component* component) {
  component->sceneIndex_ = components_.size();
  components_.push_back(component);
}

void Scene::Rename(Object* object, const std::string& name) {
  Forget(object);
  byName_[name].insert(object);
}

void Scene::Forget(Object* object) {
  const auto named = byName_.find(object->name_);
  if (named == byName_.end()) return;
  named->second.erase(object);
  if (named->second.empty()) byName_.erase(named);
}

void Scene::ActivateTree(Object* object) {
  if (!object->IsLive()) return;
  // Components may add components or children while they wake: walk by index.
  for (std::size_t i = 0; i < object->components_.size() && object->IsLive(); ++i) {
    Component* c = object->components_[i].get();
    if (!c->awake_) {
      // Each flag is set before its call, so a SetActive or AddComponent made inside the step can
      // re-enter this method without repeating it.
      c->awake_ = true;
      c->Awake();
    }
    if (c->enabled_ && !c->onEnableCalled_ && object->IsLive()) {
      c->onEnableCalled_ = true;
      c->OnEnable();
    }
  }
  for (std::size_t i = 0; i < object->children_.size() && object->IsLive(); ++i)
    ActivateTree(object->children_[i].get());
}

void Scene::DeactivateTree(Object* object) {
  // Children go before their parent, the reverse of waking. A child switched off by its own flag
  // is skipped, since its subtree was not live.
  for (std::size_t i = 0; i < object->children_.size(); ++i)
    if (object->children_[i]->activeSelf_) DeactivateTree(object->children_[i].get());
  for (auto& c : object->components_) {
    // The object already counts as hidden or removed here, so this flag, not IsLive, tells which
    // components are owed an OnDisable.
    if (c->onEnableCalled_) {
      c->onEnableCalled_ = false;
      c->OnDisable();
    }
    // Hiding an object ends its sequences, even those of a disabled component; SetEnabled(false)
    // by itself leaves them running.
    StopSequences(c.get());
  }
}

// Builds a detached copy and wakes nothing. The copy is an ordinary object even when the original
// is a template, so it enters the name index and the component list.
std::unique_ptr<Object> Scene::CloneTree(const Object& original) {
  auto copy = std::make_unique<Object>(*this, original.name_, false);
  byName_[copy->name_].insert(copy.get());
  copy->tag_ = original.tag_;
  copy->activeSelf_ = original.activeSelf_;
  copy->localPosition = original.localPosition;
  copy->localEulerAngles = original.localEulerAngles;
  copy->localScale = original.localScale;
  copy->rect = original.rect;
  for (auto& c : original.components_) {
    auto cloned = c->Clone();
    cloned->object_ = copy.get();
    RegisterComponent(cloned.get());
    copy->components_.push_back(std::move(cloned));
  }
  for (auto& child : original.children_) {
    auto childCopy = CloneTree(*child);
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  return copy;
}

Object* Scene::Instantiate(const Object& original, Object* parent) {
  auto copy = CloneTree(original);
  Object* created = copy.get();
  created->parent_ = parent;
  (parent ? parent->children_ : roots_).push_back(std::move(copy));
  // Called with the tree in place but before this method wakes it, so the handler can still change
  // it; if it hides or destroys the object, the wake below is skipped.
  if (onSpawn) onSpawn(*created);
  if (activated_ && created->IsLive()) ActivateTree(created);
  return created;
}

void Scene::Destroy(Object* object) {
  if (!object || object->removed_ || object->isTemplate_) return;
  // The whole subtree stops being live at once, so Update passes it by, while OnDisable, OnDestroy
  // and the freeing wait for EndOfFrame. A later Destroy of a marked descendant does nothing.
  ForEachPreOrder(object, [](Object* o) { o->removed_ = true; });
  pendingRemoval_.push_back(object);
}

Object* Scene::FindWithTag(std::string_view tag) const {
  Object* found = nullptr;
  for (auto& root : roots_) {
    ForEachPreOrder(root.get(), [&](Object* o) {
      if (!found && o->tag_ == tag && o->IsLive()) found = o;
    });
    if (found) break;
  }
  return found;
}

std::vector<Object*> Scene::FindAllByName(std::string_view name) const {
  std::vector<Object*> found;
  const auto named = byName_.find(std::string(name));
  if (named == byName_.end()) return found;
  for (Object* o : named->second)
    if (!o->removed_) found.push_back(o);
  if (found.size() <= 1) return found;
  // Several: in hierarchy order, as the messages that list them show them.
  found.clear();
  for (auto& root : roots_)
    ForEachPreOrder(root.get(), [&](Object* o) {
      if (o->name_ == name && !o->removed_) found.push_back(o);
    });
  return found;
}

void Scene::StartSequence(Component* owner, Sequence sequence) {
  auto running = std::make_unique<Running>();
  running->handle = sequence.Release();
  running->owner = owner;
  // The record lives on the heap, so this reference and the owner's pointer stay good when the
  // first step starts more sequences and sequences_ grows.
  Running& started = *running;
  sequencesByOwner_[owner].push_back(&started);
  sequences_.push_back(std::move(running));
  Resume(started);
}

void Scene::StopSequences(const Component* owner) {
  const auto owned = sequencesByOwner_.find(owner);
  if (owned == sequencesByOwner_.end()) return;
  // A sequence that stops itself from inside its own step ends when that step returns.
  std::erase_if(owned->second, [](Running* running) {
    if (!running->handle) return true;
    if (running->running) {
      // Destroying a coroutine while it executes is undefined behaviour, so Resume does it once
      // control is back.
      running->cancelled = true;
      return false;
    }
    running->handle.destroy();
    running->handle = {};
    return true;
  });
  if (owned->second.empty()) sequencesByOwner_.erase(owned);
}

void Scene::Resume(Running& running) {
  running.running = true;
  running.handle.resume();
  running.running = false;
  auto& promise = running.handle.promise();
  // An error ends this sequence alone: it is logged and goes no further, so the rest of the frame
  // carries on.
  if (promise.error) {
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& e) {
      LogError(std::string("A timed sequence stopped on an error: ") + e.what());
    } catch (...) {
      LogError("A timed sequence stopped on an unknown error");
    }
    promise.error = nullptr;
    running.cancelled = true;
  }
  if (running.cancelled || running.handle.done()) {
    running.handle.destroy();
    running.handle = {};
  }
}

void Scene::ResumeWhere(const std::function<bool(const WaitState&)>& ready) {
  // Sequences started during this pass have run their first step already: leave them for later.
  const std::size_t count = sequences_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Running& running = *sequences_[i];
    if (running.handle && ready(running.handle.promise().wait)) Resume(running);
  }
}

void Scene::AddTween(Tween* tween) {
  if (std::find(tweens_.begin(), tweens_.end(), tween) == tweens_.end()) tweens_.push_back(tween);
}

void Scene::RemoveTween(Tween* tween) {
  auto it = std::find(tweens_.begin(), tweens_.end(), tween);
  // A tween can be removed from within a step while Update walks the list; erasing here would
  // shift the later ones and make the walk skip one.
  if (it != tweens_.end()) *it = nullptr;
}

void Scene::Update() {
  MainThread::Drain();
  // Start runs before a component's first Update; components created during this pass start
  // in the next frame.
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && !c->started_ && c->IsActiveAndEnabled()) {
      c->started_ = true;
      c->Start();
    }
  }
  for (std::size_t i = 0; i < count; ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->IsActiveAndEnabled()) c->Update();
  }
  const std::uint64_t frame = Time::frameCount();
  ResumeWhere([frame](const WaitState& w) {
    // A wait stamped with the current frame is held back: in frame 10, one stamped 9 may end and
    // one stamped 10 may not.
    if (w.frame >= frame) return false;
    switch (w.kind) {
      case WaitKind::NextFrame:
        return true;
      case WaitKind::Seconds:
        // With `until` at 2.0 and the clock at 1.99999995, the sum is 2.00000005 and the wait ends
        // in this frame, not the next.
        return Time::time() + kTimeEpsilon >= w.until;
      case WaitKind::SecondsUnscaled:
        return Time::unscaledTime() + kTimeEpsilon >= w.until;
      default:
        return false;
    }
  });
  for (std::size_t i = 0; i < tweens_.size(); ++i)
    if (tweens_[i]) tweens_[i]->StepTween();
  std::erase(tweens_, nullptr);
}

void Scene::EndOfFrame() {
  // Before the removals, so these sequences still find the objects destroyed in this frame, and
  // what they destroy goes in the same call.
  ResumeWhere([](const WaitState& w) { return w.kind == WaitKind::EndOfFrame; });
  // Removal may remove more (OnDestroy of one object removing another): drain until quiet.
  while (!pendingRemoval_.empty()) {
    // Taken out first, so that a Destroy called from OnDestroy fills a fresh list for the next
    // turn instead of growing the one being walked.
    auto pending = std::move(pendingRemoval_);
    pendingRemoval_.clear();
    for (Object* object : pending) DestroyNow(object);
    // Detached together, so that many removals in one frame cost one pass over each list.
    std::vector<std::vector<std::unique_ptr<Object>>*> lists;
    // An object whose parent is destroyed too is freed with that parent. RunDestroy marks whole
    // subtrees, so looking at the direct parent is enough.
    for (Object* object : pending)
      if (!object->parent_ || !object->parent_->destroyed_) lists.push_back(&object->Siblings());
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    for (auto* list : lists) std::erase_if(*list, [](auto& o) { return o->destroyed_; });
  }
  Compact();
}

void Scene::SetPaused(bool paused) {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = components_[i]; c && c->awake_) c->OnApplicationPause(paused);
}

void Scene::Quit() {
  const std::size_t count = components_.size();
  for (std::size_t i = 0; i < count; ++i)
    if (Component* c = components_[i]; c && c->awake_) c->OnApplicationQuit();
}

void Scene::RunDestroy(Object* object) {
  if (object->destroyed_) return;
  object->destroyed_ = true;
  for (std::size_t i = 0; i < object->children_.size(); ++i) RunDestroy(object->children_[i].get());
  Forget(object);
  for (auto& c : object->components_) {
    StopSequences(c.get());
    if (c->awake_) c->OnDestroy();
    if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c.get())
      components_[c->sceneIndex_] = nullptr;
  }
}

void Scene::DestroyNow(Object* object) {
  object->removed_ = true;
  // Asks ActiveInHierarchy, not IsLive: removed_ is set by now, so IsLive would be false and
  // OnDisable would be skipped.
  if (object->ActiveInHierarchy() && activated_) DeactivateTree(object);
  RunDestroy(object);
  if (onRemove && !destroying_) onRemove(*object);
}

void Scene::Compact() {
  // When [A, null, B] becomes [A, B], B's index goes from 2 to 1; with a stale index RunDestroy
  // could not clear B's entry.
  if (std::erase(components_, nullptr) > 0)
    for (std::size_t i = 0; i < components_.size(); ++i) components_[i]->sceneIndex_ = i;
  std::erase_if(sequences_, [this](auto& running) {
    if (running->handle) return false;
    if (const auto owned = sequencesByOwner_.find(running->owner);
        owned != sequencesByOwner_.end()) {
      // The owner's list holds a plain pointer to this record, which must go before the record is
      // freed.
      std::erase(owned->second, running.get());
      if (owned->second.empty()) sequencesByOwner_.erase(owned);
    }
    return true;
  });
}

Object* Instantiate(const Object& original, Object* parent) {
  return original.GetScene().Instantiate(original, parent);
}

void Destroy(Object* object) {
  if (object) object->GetScene().Destroy(object);
}

}  // namespace engine
