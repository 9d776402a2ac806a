#include "engine/ui/PointerInput.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

bool Usable(const Selectable& s) {
  return s.IsActiveAndEnabled() && s.Interactable();
}

// A control on an object whose graphic is no raycast target cannot be pressed.
bool CatchesPointer(const Object& object) {
  const auto* graphic = object.GetComponent<Graphic>();
  return !graphic || graphic->raycastTarget;
}

void FindTopmost(Object& object, Vec2 point, Selectable*& found) {
  if (!object.IsLive()) return;
  if (CatchesPointer(object))
    for (auto& c : object.Components())
      if (auto* s = dynamic_cast<Selectable*>(c.get());
          s && Usable(*s) && PointerInput::Contains(object, point))
        found = s;
  for (std::size_t i = 0; i < object.Children().size(); ++i)
    FindTopmost(*object.Children()[i], point, found);
}

void Drag(Slider& slider, Vec2 point) {
  Vec2 min, max;
  LocalRect(slider.GetObject(), min, max);
  const Vec2 local = LocalToScreen(slider.GetObject()).Inverse().Apply(point);
  if (max.x > min.x)
    slider.SetNormalizedValue(std::clamp((local.x - min.x) / (max.x - min.x), 0.0f, 1.0f));
}

}  // namespace

bool PointerInput::Contains(const Object& object, Vec2 point) {
  Vec2 min, max;
  LocalRect(object, min, max);
  const Vec2 local = LocalToScreen(object).Inverse().Apply(point);
  return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

Selectable* PointerInput::HitTest(Scene& scene, Vec2 point) {
  Selectable* found = nullptr;
  for (std::size_t i = 0; i < scene.Roots().size(); ++i)
    FindTopmost(*scene.Roots()[i], point, found);
  return found;
}

Selectable* PointerInput::Held(Scene& scene) const {
  if (!held_) return nullptr;
  const auto live = scene.FindActiveComponents<Selectable>();
  return std::find(live.begin(), live.end(), held_) != live.end() ? held_ : nullptr;
}

void PointerInput::Down(Scene& scene, Vec2 point) {
  Cancel(scene);
  held_ = HitTest(scene, point);
  if (!held_) return;
  held_->pressed = true;
  if (auto* slider = dynamic_cast<Slider*>(held_)) Drag(*slider, point);
}

void PointerInput::Move(Scene& scene, Vec2 point) {
  Selectable* held = Held(scene);
  if (!held) return;
  if (auto* slider = dynamic_cast<Slider*>(held)) {
    if (Usable(*slider)) Drag(*slider, point);
    return;
  }
  held->pressed = Contains(held->GetObject(), point);
}

void PointerInput::Up(Scene& scene, Vec2 point) {
  Selectable* held = Held(scene);
  held_ = nullptr;
  if (!held) return;
  held->pressed = false;
  if (!Usable(*held) || !Contains(held->GetObject(), point)) return;
  if (auto* button = dynamic_cast<Button*>(held))
    button->Click();
  else if (auto* toggle = dynamic_cast<Toggle*>(held))
    toggle->Tap();
}

void PointerInput::Cancel(Scene& scene) {
  if (Selectable* held = Held(scene)) held->pressed = false;
  held_ = nullptr;
}

}  // namespace engine
