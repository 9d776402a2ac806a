#pragma once
// Objects of the screen: a name, a tag, an active flag, a parent with ordered children, a local
// transform and a rect, and the components attached to it. Objects are created and removed
// through their Scene; a parent owns its children.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Component;
class Scene;

// The rect of a screen object in its parent's space: anchors are fractions of the parent's rect,
// `size` is added to the anchored span (so stretched anchors with size 0 fill the parent), and the
// pivot is the point of the rect that the local position places.
struct RectData {
  Vec2 size;
  // Anchored to the whole window instead of the parent (see Screen::window).
  bool bleed = false;
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
};

class Object {
 public:
  Object(Scene& scene, std::string name, bool isTemplate);
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object();

  Scene& GetScene() const { return *scene_; }
  const std::string& Name() const { return name_; }
  void SetName(std::string name);
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }

  bool ActiveSelf() const { return activeSelf_; }
  // Shown, with all its parents shown; templates never are.
  bool ActiveInHierarchy() const;
  // Shows or hides the object. Lifecycle steps of the whole subtree run inside this call.
  void SetActive(bool active);

  bool IsTemplate() const { return isTemplate_; }
  bool IsRemoved() const { return removed_; }
  // Active in the hierarchy and not removed.
  bool IsLive() const { return ActiveInHierarchy() && !removed_; }

  Object* Parent() const { return parent_; }
  const std::vector<std::unique_ptr<Object>>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  // A descendant by relative path ("Panel/Button"); nullptr when there is none.
  Object* Find(std::string_view path) const;
  // "/Root/Child" for live objects, "template:Root/Child" for templates.
  std::string Path() const;

  Vec3 localPosition;
  Vec3 localEulerAngles;  // degrees; z turns in the screen's plane, counter-clockwise
  Vec3 localScale{1, 1, 1};
  RectData rect;

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> found;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) found.push_back(t);
    return found;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

  // Attaches a component; when the object is live, its Awake and OnEnable run inside the call.
  Component* AddComponent(std::unique_ptr<Component> component);
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    return static_cast<T*>(AddComponent(std::make_unique<T>(std::forward<Args>(args)...)));
  }

 private:
  friend class Scene;

  // The list that holds this object: its parent's children, or the scene's roots or templates.
  std::vector<std::unique_ptr<Object>>& Siblings() const;

  Scene* scene_;
  std::string name_;
  std::string tag_;
  bool activeSelf_ = true;
  bool isTemplate_;
  bool removed_ = false;
  bool destroyed_ = false;  // its removal steps have run; its list lets go of it next
  Object* parent_ = nullptr;
  std::vector<std::unique_ptr<Object>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
