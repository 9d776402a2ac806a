#include "effects/DestroyObject.h"

#include "engine/core/Scene.h"

namespace velmora {

void DestroyObject::DestroyEvent() {
  engine::Destroy(&GetObject());
}

}  // namespace velmora
