/*
 * Keeps an object's name, place among its siblings and shown state in step with its scene. The
 * lists own objects through unique_ptr, while `parent_` and `scene_` are plain back pointers.
 * SetActive and AddComponent change the object first and then leave the lifecycle steps to the
 * scene, once it is activated.
 */
#include "engine/core/Object.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"

namespace engine {

Object::Object(Scene& scene, std::string name, bool isTemplate)
    : scene_(&scene), name_(std::move(name)), isTemplate_(isTemplate) {}

// Defined here because destroying the component list needs the complete Component type.
Object::~Object() = default;

void Object::SetName(std::string name) {
  // Runs while `name_` still holds the old name, so the scene can see both.
  if (!isTemplate_) scene_->Rename(this, name);
  name_ = std::move(name);
}

std::vector<std::unique_ptr<Object>>& Object::Siblings() const {
  if (parent_) return parent_->children_;
  return isTemplate_ ? scene_->templates_ : scene_->roots_;
}

bool Object::ActiveInHierarchy() const {
  if (isTemplate_) return false;
  for (const Object* o = this; o; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Compares the effective state, not the flag: a child hidden under a hidden parent changes its
  // flag but runs no steps.
  const bool wasLive = ActiveInHierarchy();
  activeSelf_ = active;
  const bool isLive = ActiveInHierarchy();
  if (wasLive == isLive || !scene_->IsActivated() || removed_) return;
  if (isLive)
    scene_->ActivateTree(this);
  else
    scene_->DeactivateTree(this);
}

int Object::SiblingIndex() const {
  const auto& siblings = Siblings();
  for (std::size_t i = 0; i < siblings.size(); ++i)
    if (siblings[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Object::SetSiblingIndex(int index) {
  auto& siblings = Siblings();
  const int from = SiblingIndex();
  const int to = std::clamp(index, 0, static_cast<int>(siblings.size()) - 1);
  if (from < 0 || from == to) return;
  auto self = std::move(siblings[from]);
  siblings.erase(siblings.begin() + from);
  // `to` is the final index, counted after the erase: moving A to 2 in A, B, C leaves B, C, then
  // appends A.
  siblings.insert(siblings.begin() + to, std::move(self));
}

// An empty path gives this object itself. The first child with a matching name is followed without
// backtracking, so a same-named later sibling is not searched.
Object* Object::Find(std::string_view path) const {
  const Object* at = this;
  while (!path.empty() && at) {
    const auto slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Object* next = nullptr;
    for (auto& child : at->children_)
      if (child->name_ == part) {
        next = child.get();
        break;
      }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Object*>(at);
}

std::string Object::Path() const {
  // Built from the root down by appending: prepending each parent's name (insert at 0) costs a
  // move per level, and GCC 12's -Wrestrict misreads that inlined move at -O2.
  std::vector<const std::string*> names;
  for (const Object* o = this; o; o = o->parent_) names.push_back(&o->name_);
  std::string path = isTemplate_ ? "template:" : "/";
  for (auto name = names.rbegin(); name != names.rend(); ++name) {
    if (name != names.rbegin()) path += '/';
    path += **name;
  }
  return path;
}

Component* Object::AddComponent(std::unique_ptr<Component> component) {
  Component* added = component.get();
  // The back pointer and the list entry are set before the scene sees the component, so its first
  // steps can already use both.
  added->object_ = this;
  components_.push_back(std::move(component));
  if (!isTemplate_) scene_->RegisterComponent(added);
  if (scene_->IsActivated() && IsLive()) scene_->ActivateTree(this);
  return added;
}

}  // namespace engine
