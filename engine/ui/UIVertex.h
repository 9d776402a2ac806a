#pragma once
// One vertex of a user-interface mesh: the text mesh gives six of these (two triangles) per
// character, and mesh effects edit them in place.

#include <vector>

#include "engine/core/Math.h"

namespace engine {

struct UIVertex {
  Vec3 position;  // layout units, relative to the rect's pivot, y up
  Color color;  // vertex colour; the graphic's colour and cross-fade alpha multiply it at draw time
  Vec2 uv;      // texture coordinates in the glyph atlas (0..1)
  friend bool operator==(const UIVertex&, const UIVertex&) = default;
};

using VertexList = std::vector<UIVertex>;

}  // namespace engine
