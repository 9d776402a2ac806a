#pragma once
// The mesh-effect hook: a component on a text label's object that edits the label's quads (six
// vertices per character, as a triangle list) each time the mesh is rebuilt.

#include "engine/core/Component.h"
#include "engine/ui/UIVertex.h"

namespace engine {

class Graphic;

class BaseMeshEffect : public Component {
 public:
  virtual void ModifyMesh(VertexList& mesh) = 0;

  // The graphic on the same object (nullptr when there is none).
  Graphic* GetGraphic() const;

 protected:
  void OnEnable() override { MarkDirty(); }
  void OnDisable() override { MarkDirty(); }

 private:
  void MarkDirty() const;
};

}  // namespace engine
