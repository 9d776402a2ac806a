/*
 * Destroys the whole owning object, not just this component, on request or on disable.
 */
#include "effects/DestroyObject.h"

#include "engine/core/Scene.h"

namespace velmora {

void DestroyObject::DestroyEvent() {
  engine::Destroy(&GetObject());
}

void DestroyObject::OnDisable() {
  if (destroyWhenHidden) DestroyEvent();
}

}  // namespace velmora
