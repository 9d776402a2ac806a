#pragma once
// Taps and drags on the screen's controls, for any backend with a mouse or a touch screen.
// Positions are in screen space (layout units, origin at the centre, y up).
//
// A press goes to the topmost live, interactable button, toggle or slider under the pointer
// (topmost = drawn last), which shows its pressed look while the pointer holds it down over it.
// A picture or label that takes the pointer (raycastTarget) drawn over a control shields it.
// Releasing over it acts: a button clicks, a toggle taps. A slider takes the pointer's value on the
// press and follows the drag. A control whose graphic has raycastTarget off is passed over: the
// press goes to what lies beneath it.

#include "engine/core/Math.h"

namespace engine {

class Object;
class Scene;
class Selectable;

class PointerInput {
 public:
  // Returns the control that took the press; nullptr when none.
  Selectable* Down(Scene& scene, Vec2 point);
  void Move(Scene& scene, Vec2 point);
  void Up(Scene& scene, Vec2 point);
  // Forgets the press without acting (the window lost the pointer).
  void Cancel(Scene& scene);

  // The control a press at `point` would reach; nullptr when none.
  static Selectable* HitTest(Scene& scene, Vec2 point);
  static bool Contains(const Object& object, Vec2 point);

 private:
  // The held control, if it is still on the screen (it may have been removed since the press).
  Selectable* Held(Scene& scene) const;

  Selectable* held_ = nullptr;
};

}  // namespace engine
