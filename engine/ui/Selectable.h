#pragma once
// What buttons, toggles and sliders share: whether the user can use them, and whether a finger or
// the mouse is holding them down (for the pressed look).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Object;

class Selectable : public Component {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool pressed = false;
  // How far a finger may land outside the control's rect on each side and still reach it, in
  // layout units: a small picture with a finger-sized target, or a switch that its words flip.
  Vec2 touchMargin;
  // The label that names it for a screen reader when its own words do not (an icon's neighbour);
  // null: the words on the control.
  Object* label = nullptr;
  // What it acts on, where the screen repeats it (a reading row's buttons): this label's words
  // follow its name, and are read there rather than again on their own.
  Object* subject = nullptr;

 private:
  bool interactable_ = true;
};

}  // namespace engine
