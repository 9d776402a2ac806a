#pragma once
// Removes the object it is attached to when an animation event or a control calls DestroyEvent
// (the smoke effect's copies end themselves this way), and, with `destroyWhenHidden`, as soon as
// it is hidden: a hidden animation would otherwise wait and play the rest of its life later.

#include "engine/core/Component.h"

namespace velmora {

class DestroyObject : public engine::Behaviour<DestroyObject> {
 public:
  // The object goes at the end of the frame, with its children and all their components.
  void DestroyEvent();

  bool destroyWhenHidden = false;

 protected:
  void OnDisable() override;
};

}  // namespace velmora
