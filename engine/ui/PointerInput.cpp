#include "engine/ui/PointerInput.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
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
  const bool catches = !graphic || graphic->raycastTarget;
  bool control = false;
  for (auto& c : object.Components())
    if (auto* s = dynamic_cast<Selectable*>(c.get())) {
      control = true;
      if (catches && Usable(*s) && PointerInput::Reaches(*s, point)) found = s;
    }
  if (control)
    insideControl = true;
  else if (graphic && graphic->raycastTarget && graphic->Enabled() && !insideControl &&
           PointerInput::Contains(object, point))
    found = nullptr;
  // A list's rows outside its rect are out of sight, and out of reach.
  if (object.GetComponent<ScrollView>() && !PointerInput::Contains(object, point)) return;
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

bool IsSwitch(const Selectable* s) {
  const auto* slider = dynamic_cast<const Slider*>(s);
  return slider && slider->IsSwitch();
}

float Distance(Vec2 a, Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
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

bool PointerInput::Reaches(const Selectable& control, Vec2 point) {
  Vec2 min, max;
  LocalRect(control.GetObject(), min, max);
  const Vec2 local = LocalToScreen(control.GetObject()).Inverse().Apply(point);
  const Vec2 m = control.touchMargin;
  return local.x >= min.x - m.x && local.x <= max.x + m.x && local.y >= min.y - m.y &&
         local.y <= max.y + m.y;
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
  Cancel(scene);
  Selectable* hit = HitTest(scene, point);
  if (hit && lastTap_ && Time::unscaledTime() - lastTap_->at < kDoubleTapSeconds &&
      Distance(point, lastTap_->point) <= kDoubleTapReach) {
    const auto& before = lastTap_->usableBefore;
    if (std::find(before.begin(), before.end(), hit) == before.end()) hit = nullptr;
  }
  held_ = hit;
  pressedAt_ = point;
  dragging_ = false;
  scrolling_ = nullptr;
  if (!held_) return nullptr;
  // A finger on a moving list stops it, as on a phone.
  if (ScrollView* list = ScrollView::Around(held_->GetObject())) list->ScrollBy(0);
  held_->pressed = true;
  if (auto* slider = dynamic_cast<Slider*>(held_); slider && !slider->IsSwitch())
    Drag(*slider, point);
  return held_;
}

void PointerInput::Move(Scene& scene, Vec2 point) {
  if (scrolling_) {
    if (ScrollingList(scene)) scrolling_->Drag(point);
    return;
  }
  Selectable* held = Held(scene);
  if (!held) return;
  // A press in a list that moves on is the list's drag, whatever row control it began on.
  if (!dynamic_cast<Slider*>(held) && Distance(point, pressedAt_) > kDragSlop) {
    if (ScrollView* list = ScrollView::Around(held->GetObject())) {
      held->pressed = false;
      held_ = nullptr;
      scrolling_ = list;
      list->BeginDrag(pressedAt_);
      list->Drag(point);
      return;
    }
  }
  if (auto* slider = dynamic_cast<Slider*>(held)) {
    if (slider->IsSwitch() && !dragging_ && Distance(point, pressedAt_) <= kDragSlop) return;
    dragging_ = true;
    if (Usable(*slider)) Drag(*slider, point);
    return;
  }
  held->pressed = Reaches(*held, point);
}

void PointerInput::Up(Scene& scene, Vec2 point) {
  if (scrolling_) {
    if (ScrollView* list = ScrollingList(scene)) {
      list->Drag(point);
      list->EndDrag();
    }
    scrolling_ = nullptr;
    return;
  }
  Selectable* held = Held(scene);
  held_ = nullptr;
  if (!held) return;
  held->pressed = false;
  if (!Usable(*held) || !Reaches(*held, point)) return;
  // What could be tapped before this tap acts, for a second tap that follows it at once.
  std::vector<const Selectable*> usable;
  for (const Selectable* s : scene.FindActiveComponents<Selectable>())
    if (Usable(*s)) usable.push_back(s);
  if (Act(*held)) lastTap_ = Tap{Time::unscaledTime(), point, std::move(usable)};
}

bool PointerInput::Act(Selectable& control) {
  if (auto* button = dynamic_cast<Button*>(&control)) {
    button->Click();
    return true;
  }
  if (auto* toggle = dynamic_cast<Toggle*>(&control)) {
    toggle->Tap();
    return true;
  }
  if (IsSwitch(&control) && !dragging_) {
    static_cast<Slider&>(control).Flip();
    return true;
  }
  return false;
}

void PointerInput::Cancel(Scene& scene) {
  if (Selectable* held = Held(scene)) held->pressed = false;
  held_ = nullptr;
  if (ScrollView* list = ScrollingList(scene)) list->EndDrag();
  scrolling_ = nullptr;
}

ScrollView* PointerInput::ScrollingList(Scene& scene) const {
  if (!scrolling_) return nullptr;
  const auto live = scene.FindActiveComponents<ScrollView>();
  return std::find(live.begin(), live.end(), scrolling_) != live.end() ? scrolling_ : nullptr;
}

bool PointerInput::Wheel(Scene& scene, Vec2 point, float notches) {
  ScrollView* list = ScrollView::At(scene, point);
  if (!list) return false;
  // A notch away from the user (positive) brings earlier rows back.
  list->ScrollBy(-notches * list->wheelStep);
  return true;
}

}  // namespace engine
