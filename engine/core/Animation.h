#pragma once
// A timeline on an object: it plays once from each enable, for `length` seconds of game time, and
// calls a component's operation as its time passes each event (the smoke effect's copy removing
// itself at the end of its animation).
//
// An event's target inside the animated object's own tree is a place, not a fixed component: the
// copy of an object calls the same place in the copy (a copy of the smoke template removes itself,
// not the template). Targets outside that tree stay as they are.
//
// Implements: events without arguments, in list order within a frame. Not yet: keyframes of
// position, scale or colour, looping.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

struct AnimationEvent {
  float time = 0;  // seconds from the start of the clip
  Component* target = nullptr;
  std::function<void(Component&)> call;
};

class Animation : public Behaviour<Animation> {
 public:
  Animation() = default;
  Animation(const Animation& other);

  float length = 1;  // seconds; events later than this never fire
  std::vector<AnimationEvent> events;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  // An event's target as child indices from this object down, then a component index.
  struct Place {
    std::size_t event;
    std::vector<int> children;
    std::size_t component;
  };
  std::vector<Place> places_;  // targets of a copy, until it wakes
  double start_ = 0;
  double elapsed_ = 0;
  bool begun_ = false;  // whether an update has run since the clip began
};

}  // namespace engine
