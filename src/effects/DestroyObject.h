#pragma once
// Removes the object it is attached to when an animation event or a control calls DestroyEvent
// (the smoke effect's copies end themselves this way).

#include "engine/core/Component.h"

namespace velmora {

class DestroyObject : public engine::Behaviour<DestroyObject> {
 public:
  // The object goes at the end of the frame, with its children and all their components.
  void DestroyEvent();
};

}  // namespace velmora
