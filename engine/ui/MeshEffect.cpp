/*
 * Asks the graphic on the same object for a mesh rebuild when an effect is enabled or disabled.
 */
#include "engine/ui/MeshEffect.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace engine {

Graphic* BaseMeshEffect::GetGraphic() const {
  return GetObject().GetComponent<Graphic>();
}

void BaseMeshEffect::MarkDirty() const {
  if (Graphic* g = GetGraphic()) g->SetVerticesDirty();
}

}  // namespace engine
