#pragma once
// Rect geometry of screen objects: sizes from anchors, and the affine transform from an object's
// local space (origin at its pivot, y up) to the screen's (origin at the centre, y up).

#include "engine/core/Math.h"

namespace engine {

class Object;

// The reference screen the layout is made for; the window scales it to fit. `window` is the whole
// window in layout units: `size` where the aspects match, wider or taller otherwise. Objects that
// bleed (backgrounds, decoration) fill it; the controls stay in `size` at the centre.
struct Screen {
  static inline Vec2 size{540, 960};
  static inline Vec2 window{540, 960};
};

// 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Affine2 operator*(const Affine2& r) const;
  // The inverse (for hit tests); identity when the transform is degenerate.
  Affine2 Inverse() const;
};

// The object's rect size in layout units.
Vec2 RectSize(const Object& object);
// Local space (pivot at the origin) to screen space.
Affine2 LocalToScreen(const Object& object);
// The rect's corners in local space: min (bottom-left) and max (top-right).
void LocalRect(const Object& object, Vec2& min, Vec2& max);
// The axis-aligned box around the object's rect on the screen (its corners turned and scaled as
// it is drawn), the rect first grown by `margin` on each side.
void ScreenBounds(const Object& object, Vec2& min, Vec2& max, Vec2 margin = {});

}  // namespace engine
