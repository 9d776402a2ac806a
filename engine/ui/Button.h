#pragma once
// A button: a click calls the operations bound to onClick, when the button is usable and live.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Behaviour<Button, Selectable> {
 public:
  Event<> onClick;

  // Returns false (and does nothing) when the button is hidden or not interactable.
  bool Click() {
    if (!IsActiveAndEnabled() || !Interactable()) return false;
    onClick.Invoke();
    return true;
  }
};

}  // namespace engine
