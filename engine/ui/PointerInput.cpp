/*
 * Turns pointer presses, moves and releases into actions on controls. Down picks the topmost
 * control by walking the object tree in drawing order and remembers it; Move and Up then work on
 * that control alone, wherever the pointer goes, until Up or Cancel forgets it. The remembered
 * pointer is checked against the scene's live controls before each later use, as the control may
 * be gone by then.
 */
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

// Walks in drawing order, so the last match is the topmost. A control whose graphic is no raycast
// target cannot be pressed. A picture or label that is a raycast target, drawn over a control,
// shields it (an overlay covering the screen), unless it is part of a control itself (its face,
// its label, its knob).
void FindTopmost(Object& object, Vec2 point, Selectable*& found, bool insideControl) {
  if (!object.IsLive()) return;
  const auto* graphic = object.GetComponent<Graphic>();
  // An object without a graphic still catches the press, so a bare control can be hit by its rect
  // alone.
  const bool catches = !graphic || graphic->raycastTarget;
  bool control = false;
  for (auto& c : object.Components())
    if (auto* s = dynamic_cast<Selectable*>(c.get())) {
      control = true;
      if (catches && Usable(*s) && PointerInput::Contains(object, point)) found = s;
    }
  if (control)
    insideControl = true;
  else if (graphic && graphic->raycastTarget && graphic->Enabled() && !insideControl &&
           PointerInput::Contains(object, point))
    found = nullptr;
  // Children are drawn over their parent and later siblings over earlier ones, so a later match
  // replaces or clears what was found before.
  for (std::size_t i = 0; i < object.Children().size(); ++i)
    FindTopmost(*object.Children()[i], point, found, insideControl);
}

void Drag(Slider& slider, Vec2 point) {
  Vec2 min, max;
  LocalRect(slider.GetObject(), min, max);
  const Vec2 local = LocalToScreen(slider.GetObject()).Inverse().Apply(point);
  // On a slider from -100 to 100 in local space, a point at 50 gives 0.75. Points beyond the ends
  // clamp to 0 or 1, and a rect without width is skipped to avoid dividing by zero.
  if (max.x > min.x)
    slider.SetNormalizedValue(std::clamp((local.x - min.x) / (max.x - min.x), 0.0f, 1.0f));
}

}  // namespace

bool PointerInput::Contains(const Object& object, Vec2 point) {
  Vec2 min, max;
  LocalRect(object, min, max);
  // Testing in the object's own space keeps the check exact for rotated and scaled rects; points
  // on the edge count as inside.
  const Vec2 local = LocalToScreen(object).Inverse().Apply(point);
  return local.x >= min.x && local.x <= max.x && local.y >= min.y && local.y <= max.y;
}

Selectable* PointerInput::HitTest(Scene& scene, Vec2 point) {
  Selectable* found = nullptr;
  for (std::size_t i = 0; i < scene.Roots().size(); ++i)
    FindTopmost(*scene.Roots()[i], point, found, false);
  return found;
}

Selectable* PointerInput::Held(Scene& scene) const {
  if (!held_) return nullptr;
  const auto live = scene.FindActiveComponents<Selectable>();
  return std::find(live.begin(), live.end(), held_) != live.end() ? held_ : nullptr;
}

Selectable* PointerInput::Down(Scene& scene, Vec2 point) {
  // A press still held, for instance when its release never arrived, loses its pressed look before
  // the new one is taken.
  Cancel(scene);
  held_ = HitTest(scene, point);
  if (!held_) return nullptr;
  held_->pressed = true;
  if (auto* slider = dynamic_cast<Slider*>(held_)) Drag(*slider, point);
  return held_;
}

void PointerInput::Move(Scene& scene, Vec2 point) {
  Selectable* held = Held(scene);
  if (!held) return;
  if (auto* slider = dynamic_cast<Slider*>(held)) {
    if (Usable(*slider)) Drag(*slider, point);
    return;
  }
  // Sliding off the control drops the pressed look and sliding back restores it; the press itself
  // stays held.
  held->pressed = Contains(held->GetObject(), point);
}

void PointerInput::Up(Scene& scene, Vec2 point) {
  Selectable* held = Held(scene);
  // Forgotten before acting, so a click handler that calls back into this object finds no press in
  // progress.
  held_ = nullptr;
  if (!held) return;
  held->pressed = false;
  // A release outside, or on a control disabled meanwhile, does nothing. A slider needs no action
  // either, having followed the pointer all along.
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
