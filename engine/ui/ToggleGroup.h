#pragma once
// An exclusive group of toggles: at most one is on, and unless switching off is allowed, one
// stays on.

#include <vector>

#include "engine/core/Component.h"

namespace engine {

class Toggle;

class ToggleGroup : public Behaviour<ToggleGroup> {
 public:
  ToggleGroup() = default;
  ToggleGroup(const ToggleGroup& other) : Behaviour(other), allowSwitchOff(other.allowSwitchOff) {}

  bool allowSwitchOff = false;

  void Register(Toggle* toggle);
  void Unregister(Toggle* toggle);
  // Turns every other toggle of the group off (reporting each), before `toggle` reports on.
  void NotifyToggleOn(Toggle* toggle);

 private:
  std::vector<Toggle*> toggles_;
};

}  // namespace engine
