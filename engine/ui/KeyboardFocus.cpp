/*
 * Turns key presses into focus moves between the controls on the screen and into actions on the
 * focused one. Each Update first checks the remembered control again, then lets the pressed keys
 * change it or act on it, and lays the ring over the result last. The visiting order is worked out
 * afresh from screen positions whenever it is asked for, so focused_ is the one piece of state
 * carried between frames.
 */
#include "engine/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Input.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

struct Box {
  Vec2 min, max;
  Vec2 Centre() const { return {(min.x + max.x) / 2, (min.y + max.y) / 2}; }
};

Box ScreenBox(const Object& object) {
  Box box;
  ScreenBounds(object, box.min, box.max);
  return box;
}

bool Usable(const Selectable& s) {
  return s.IsActiveAndEnabled() && s.Interactable();
}

}  // namespace

std::vector<Selectable*> KeyboardFocus::Order() const {
  return FocusOrder(GetObject().GetScene());
}

// Sorts the controls by height, cuts that list into rows, then sorts each row by x. The sorts are
// stable, so controls with equal centres keep the order the scene lists them in.
std::vector<Selectable*> FocusOrder(const Scene& scene) {
  struct Entry {
    Selectable* control;
    Box box;
  };
  std::vector<Entry> entries;
  // A list is no stop of its own: its rows' controls are, and the arrows scroll it.
  for (Selectable* s : scene.FindActiveComponents<Selectable>())
    if (Usable(*s) && !dynamic_cast<ScrollView*>(s))
      entries.push_back({s, ScreenBox(s->GetObject())});
  // y grows upwards, so the larger centre comes first. The row scan below looks only at
  // consecutive entries and depends on this order.
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    return a.box.Centre().y > b.box.Centre().y;
  });
  // Controls whose centres lie within half a height of a row's first one share its row.
  std::vector<Selectable*> order;
  for (std::size_t first = 0; first < entries.size();) {
    const Box& lead = entries[first].box;
    // Reach is measured from the row's first control, not from the previous one, so a staircase of
    // controls does not run together. With a lead 40 high centred at y 100, a centre at 85 joins
    // the row and one at 70 starts the next.
    const float reach = (lead.max.y - lead.min.y) / 2;
    std::size_t end = first + 1;
    while (end < entries.size() && lead.Centre().y - entries[end].box.Centre().y <= reach) ++end;
    std::stable_sort(
        entries.begin() + first, entries.begin() + end,
        [](const Entry& a, const Entry& b) { return a.box.Centre().x < b.box.Centre().x; });
    for (std::size_t i = first; i < end; ++i) order.push_back(entries[i].control);
    first = end;
  }
  return order;
}

Selectable* KeyboardFocus::Focused() const {
  if (!focused_) return nullptr;
  // The search compares addresses only, so focused_ is not read through until it is known to be
  // among the live controls.
  const auto live = GetObject().GetScene().FindActiveComponents<Selectable>();
  if (std::find(live.begin(), live.end(), focused_) == live.end()) return nullptr;
  return Usable(*focused_) ? focused_ : nullptr;
}

void KeyboardFocus::OnDisable() {
  focused_ = nullptr;
  if (ring) ring->SetActive(false);
}

void KeyboardFocus::Update() {
  // Arrow and Press read through focused_, so a control that went away since the last frame has to
  // be dropped before the keys are handled.
  focused_ = Focused();
  if (Input::GetKeyDown(KeyCode::Tab)) Move(Input::ShiftHeld() ? -1 : 1);
  // Where a list shows, up and down scroll it (ScrollView) and Tab walks the controls.
  if (GetObject().GetScene().FindActiveComponents<ScrollView>().empty()) {
    if (Input::GetKeyDown(KeyCode::DownArrow)) Move(1);
    if (Input::GetKeyDown(KeyCode::UpArrow)) Move(-1);
  }
  if (Input::GetKeyDown(KeyCode::RightArrow)) Arrow(1);
  if (Input::GetKeyDown(KeyCode::LeftArrow)) Arrow(-1);
  if (Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::Space)) Press();
  PlaceRing();
}

void KeyboardFocus::Move(int step) {
  const std::vector<Selectable*> order = Order();
  if (order.empty()) {
    focused_ = nullptr;
    return;
  }
  const auto at = std::find(order.begin(), order.end(), focused_);
  const long count = static_cast<long>(order.size());
  long index;
  // Without a focus, a forward step enters at the first control and a backward one at the last.
  // Otherwise adding count keeps the remainder from going negative: of 5 controls, one step back
  // from index 0 gives (0 - 1 + 5) % 5 = 4.
  if (at == order.end())
    index = step > 0 ? 0 : count - 1;
  else
    index = ((at - order.begin()) + step + count) % count;
  focused_ = order[static_cast<std::size_t>(index)];
}

// With no focus both casts give null and the key falls through to Move, as it does for a focused
// button.
void KeyboardFocus::Arrow(int direction) {
  if (auto* slider = dynamic_cast<Slider*>(focused_)) {
    // A slider from 0 to 5 without whole numbers moves by 0.5 a press.
    const float unit = slider->wholeNumbers ? 1.0f : (slider->maxValue - slider->minValue) / 10;
    slider->SetValue(slider->Value() + unit * static_cast<float>(direction));
    return;
  }
  if (auto* toggle = dynamic_cast<Toggle*>(focused_)) {
    if (!toggle->Group()) {
      toggle->SetIsOn(direction > 0);
      return;
    }
    // In a group the arrows choose the neighbour, as radio buttons do.
    std::vector<Selectable*> order = Order();
    std::erase_if(order, [&](Selectable* s) {
      auto* other = dynamic_cast<Toggle*>(s);
      return !other || other->Group() != toggle->Group();
    });
    const auto at = std::find(order.begin(), order.end(), focused_);
    const long index = (at - order.begin()) + direction;
    // Unlike Move, a group does not wrap: Right on the last of three toggles gives index 3 and
    // changes nothing.
    if (index < 0 || index >= static_cast<long>(order.size())) return;
    auto* next = static_cast<Toggle*>(order[static_cast<std::size_t>(index)]);
    focused_ = next;
    next->SetIsOn(true);
    return;
  }
  Move(direction);
}

void KeyboardFocus::Press() {
  if (auto* button = dynamic_cast<Button*>(focused_)) {
    button->Click();
  } else if (auto* toggle = dynamic_cast<Toggle*>(focused_)) {
    // A toggle of a group is chosen; a lone one flips.
    toggle->SetIsOn(toggle->Group() ? true : !toggle->IsOn());
  } else if (auto* slider = dynamic_cast<Slider*>(focused_)) {
    // A two-position switch flips; a slider of many values is moved with the arrows.
    if (slider->IsSwitch()) slider->Flip();
  }
  // The action may have taken the control off the screen or disabled it, and PlaceRing reads the
  // focused control's object next.
  focused_ = Focused();
}

void KeyboardFocus::PlaceRing() {
  if (!ring) return;
  if (!focused_) {
    if (ring->ActiveSelf()) ring->SetActive(false);
    return;
  }
  const Box box = ScreenBox(focused_->GetObject());
  const Vec2 centre = box.Centre();
  // A screen position is used as a local one, which holds only while the ring's pivot and anchor
  // point sit at the centre of an unscaled, unturned parent centred on the screen.
  ring->localPosition = {centre.x, centre.y, 0};
  ring->rect.size = {box.max.x - box.min.x + 2 * ringPadding,
                     box.max.y - box.min.y + 2 * ringPadding};
  if (!ring->ActiveSelf()) ring->SetActive(true);
}

}  // namespace engine
