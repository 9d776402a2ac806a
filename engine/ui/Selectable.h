#pragma once
// What buttons, toggles and sliders share: whether the user can use them, and whether a finger or
// the mouse is holding them down (for the pressed look).

#include "engine/core/Component.h"

namespace engine {

class Selectable : public Component {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool interactable) { interactable_ = interactable; }
  bool pressed = false;

 private:
  bool interactable_ = true;
};

}  // namespace engine
