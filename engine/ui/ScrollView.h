#pragma once
// A vertical list in a rect of its own: the content object (a child anchored to the top, pivot at
// its top edge) slides up and down inside it, and what lies outside the rect is neither drawn
// (DrawList clips to it) nor pressed (PointerInput passes over it). The list follows a drag by
// touch or mouse (PointerInput hands a press that moves past the drag slop over to it, also from
// a button of a row), goes on with the release's speed, slowing down, and stops at either end;
// the mouse wheel and the up and down arrow keys move it a step. The content's direct children
// are rows: those wholly out of view are hidden, so a long list costs only what shows.

#include <deque>

#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Object;
class Scene;

class ScrollView : public Behaviour<ScrollView, Selectable> {
 public:
  Object* content = nullptr;
  float wheelStep = 72;  // layout units per notch of the wheel
  float keyStep = 96;    // per press of an arrow key
  // The share of a fling's speed left after one second (as a phone's lists slow down).
  float decelerationRate = 0.135f;

  // How far the content is scrolled from its top, 0..MaxOffset(), in layout units.
  float Offset() const { return offset_; }
  float MaxOffset() const;
  void SetOffset(float offset);
  // Positive: towards the end of the list. Stops a fling.
  void ScrollBy(float delta);

  // The pointer's path, in screen space.
  void BeginDrag(Vec2 point);
  void Drag(Vec2 point);
  void EndDrag();
  bool Dragging() const { return dragging_; }
  bool Moving() const { return velocity_ != 0; }

  // The topmost live, usable list whose rect holds `point`; nullptr when none.
  static ScrollView* At(Scene& scene, Vec2 point);
  // The live, usable list `object` lies in (or is), if any.
  static ScrollView* Around(Object& object);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Place();

  float offset_ = 0;
  float velocity_ = 0;  // layout units per second, towards the end
  bool dragging_ = false;
  float dragStartOffset_ = 0, dragStartY_ = 0;
  struct Sample {
    double at;
    float offset;
  };
  std::deque<Sample> samples_;  // the drag's last moments, for the release's speed
};

}  // namespace engine
