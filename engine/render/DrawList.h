#pragma once
// What the screen draws this frame, without any GPU: the live objects walked in hierarchy
// pre-order (siblings in order, so a child moved to first sibling is drawn behind), each object's
// images, text and particles as quads in screen space (layout units, origin at the centre, y up).
// Consecutive quads that share a texture and a material form one command, so a renderer draws
// the whole screen in a handful of calls.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Material;
class Object;
class Scene;

struct DrawVertex {
  Vec2 position;  // screen space, layout units
  Vec2 uv;        // texture coordinates
  Color color;    // vertex colour x graphic colour x cross-fade alpha x material colour
  Vec2 local;     // position relative to the rect's centre, for rounded corners and effects
  Vec2 halfSize;  // half the rect's size
  float radius;   // corner radius; 0 = square
};

struct DrawCommand {
  // The texture to sample: an asset path, kGlyphAtlas for text, or empty for plain white.
  std::string texture;
  const Material* material = nullptr;  // nullptr: the default shader
  // Some quad has rounded corners: a renderer may shade plain quads more cheaply.
  bool rounded = false;
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;  // a triangle list
};

// The look of a button or toggle that cannot be used: its colour greyed at about the same
// brightness and left opaque, so that its label keeps its contrast.
Color Unusable(const Color& c);

struct DrawList {
  static inline const std::string kGlyphAtlas = "<glyphs>";

  std::vector<DrawVertex> vertices;
  std::vector<DrawCommand> commands;

  void Clear() {
    vertices.clear();
    commands.clear();
  }
  // Collects everything the scene shows, replacing the list's contents.
  void Build(Scene& scene);
  // The same for one live object and what lies beneath it (a picture made offscreen).
  void Build(Object& root);
};

}  // namespace engine
