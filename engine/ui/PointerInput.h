#pragma once
// Taps and drags on the screen's controls, for any backend with a mouse or a touch screen.
// Positions are in screen space (layout units, origin at the centre, y up).
//
// A press goes to the topmost live, interactable button, toggle or slider under the pointer
// (topmost = drawn last; a control's touch margin counts as its own), which shows its pressed look
// while the pointer holds it down over it. A picture or label that takes the pointer
// (raycastTarget) drawn over a control shields it. Releasing over it acts: a button clicks, a
// toggle taps, a two-position switch flips (unless the press dragged it). A slider takes the
// pointer's value on the press and follows the drag; a switch follows only a drag. A control whose
// graphic has raycastTarget off is passed over: the press goes to what lies beneath it.
//
// A press in a scroll view's list that moves past the drag slop becomes the list's drag (the
// row's button it began on is let go without acting), and the wheel scrolls the list under the
// pointer.
//
// A double tap is one intent: a press soon after a tap that acted, and near where it landed,
// reaches only controls that were usable before that tap, so the second tap of a double tap on a
// button that opens a panel never lands on the new panel's controls.

#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Object;
class Scene;
class ScrollView;
class Selectable;

class PointerInput {
 public:
  // How soon and how near a press counts as the second tap of a double tap: a quick double tap's
  // gap, and about a finger's width in layout units.
  static constexpr double kDoubleTapSeconds = 0.3;
  static constexpr float kDoubleTapReach = 40;
  // How far a press on a switch must move before it drags instead of tapping, in layout units.
  static constexpr float kDragSlop = 8;

  // Returns the control that took the press; nullptr when none.
  Selectable* Down(Scene& scene, Vec2 point);
  void Move(Scene& scene, Vec2 point);
  void Up(Scene& scene, Vec2 point);
  // Forgets the press without acting (the window lost the pointer).
  void Cancel(Scene& scene);
  // The wheel turned by `notches` (positive: away from the user) with the pointer at `point`;
  // false when no list lies there.
  static bool Wheel(Scene& scene, Vec2 point, float notches);

  // The control a press at `point` would reach; nullptr when none.
  static Selectable* HitTest(Scene& scene, Vec2 point);
  static bool Contains(const Object& object, Vec2 point);
  // Whether `point` lies on the control's rect or its touch margin.
  static bool Reaches(const Selectable& control, Vec2 point);

 private:
  // The held control, if it is still on the screen (it may have been removed since the press).
  Selectable* Held(Scene& scene) const;
  // The list being dragged, if it is still on the screen.
  ScrollView* ScrollingList(Scene& scene) const;
  // Acts on the released control; true when it did something.
  bool Act(Selectable& control);

  struct Tap {
    double at;
    Vec2 point;
    std::vector<const Selectable*> usableBefore;
  };

  Selectable* held_ = nullptr;
  Vec2 pressedAt_;
  bool dragging_ = false;
  ScrollView* scrolling_ = nullptr;
  std::optional<Tap> lastTap_;
};

}  // namespace engine
