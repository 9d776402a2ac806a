/*
 * Works out where a screen object lies by walking up its parents: sizes come from the anchors, and
 * transforms are composed from the root down. Nothing is cached, so a change to any ancestor shows
 * in the next call, at the price of repeating the walk each time. A bleeding object ends the walk,
 * since it is measured against the window instead of its parent.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Object.h"

namespace engine {

// The right-hand transform applies first, so parent * local takes a point from the object to its
// parent and then onwards.
Affine2 Affine2::operator*(const Affine2& r) const {
  return {a * r.a + c * r.b, b * r.a + d * r.b,        a * r.c + c * r.d,
          b * r.c + d * r.d, a * r.tx + c * r.ty + tx, b * r.tx + d * r.ty + ty};
}

Affine2 Affine2::Inverse() const {
  const float det = a * d - b * c;
  // An object scaled to zero on either axis has a zero determinant, and dividing by it would give
  // infinities or NaNs.
  if (std::abs(det) < 1e-12f) return {};
  const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
  return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
}

// The size field is added to the anchored span: in a parent 540 wide, anchors 0 to 1 with a size
// of -40 give 500. With equal anchors it is the whole size.
Vec2 RectSize(const Object& object) {
  const Vec2 parent = object.rect.bleed ? Screen::window
                      : object.Parent() ? RectSize(*object.Parent())
                                        : Screen::size;
  const RectData& r = object.rect;
  return {r.size.x + parent.x * (r.anchorMax.x - r.anchorMin.x),
          r.size.y + parent.y * (r.anchorMax.y - r.anchorMin.y)};
}

void LocalRect(const Object& object, Vec2& min, Vec2& max) {
  const Vec2 size = RectSize(object);
  min = {-object.rect.pivot.x * size.x, -object.rect.pivot.y * size.y};
  max = {min.x + size.x, min.y + size.y};
}

void ScreenBounds(const Object& object, Vec2& min, Vec2& max, Vec2 margin) {
  Vec2 lo, hi;
  LocalRect(object, lo, hi);
  lo = {lo.x - margin.x, lo.y - margin.y};
  hi = {hi.x + margin.x, hi.y + margin.y};
  const Affine2 toScreen = LocalToScreen(object);
  min = max = toScreen.Apply(lo);
  // All four corners count once the object is turned: for a square at 45 degrees, lo and hi alone
  // would give a box of no width.
  for (Vec2 corner : {Vec2{lo.x, hi.y}, hi, Vec2{hi.x, lo.y}}) {
    const Vec2 p = toScreen.Apply(corner);
    min = {std::min(min.x, p.x), std::min(min.y, p.y)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y)};
  }
}

Affine2 LocalToScreen(const Object& object) {
  // The anchor point (the pivot's place within the anchored span), relative to the parent's pivot.
  Vec2 parentMin{-Screen::size.x / 2, -Screen::size.y / 2},
      parentMax{Screen::size.x / 2, Screen::size.y / 2};
  Affine2 parent;
  if (object.rect.bleed) {
    parentMin = {-Screen::window.x / 2, -Screen::window.y / 2};
    parentMax = {Screen::window.x / 2, Screen::window.y / 2};
  } else if (object.Parent()) {
    LocalRect(*object.Parent(), parentMin, parentMax);
    parent = LocalToScreen(*object.Parent());
  }
  const RectData& r = object.rect;
  // The pivot picks its place within the span: anchors 0.2 to 0.6 with pivot 0.5 give 0.4, which
  // is x = -54 on a 540 wide screen.
  const float ax = r.anchorMin.x + (r.anchorMax.x - r.anchorMin.x) * r.pivot.x;
  const float ay = r.anchorMin.y + (r.anchorMax.y - r.anchorMin.y) * r.pivot.y;
  const Vec2 anchor{parentMin.x + (parentMax.x - parentMin.x) * ax,
                    parentMin.y + (parentMax.y - parentMin.y) * ay};
  const float angle = object.localEulerAngles.z * std::numbers::pi_v<float> / 180;
  const float cs = std::cos(angle), sn = std::sin(angle);
  // Scales first, then turns anticlockwise about the pivot, then moves to the anchor point plus
  // localPosition.
  const Affine2 local{cs * object.localScale.x,          sn * object.localScale.x,
                      -sn * object.localScale.y,         cs * object.localScale.y,
                      anchor.x + object.localPosition.x, anchor.y + object.localPosition.y};
  return parent * local;
}

}  // namespace engine
