#pragma once
// A toggle, optionally in an exclusive group. Turning one on in a group turns the others off
// first, so listeners hear the toggle going off before the one going on.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Object;
class ToggleGroup;

class Toggle : public Behaviour<Toggle, Selectable> {
 public:
  Toggle() = default;
  Toggle(const Toggle& other);

  bool IsOn() const { return isOn_; }
  // Sets the value and reports it through onValueChanged when it changed, as a tap would.
  void SetIsOn(bool on);
  // Sets the value without reporting it (the layout's initial state).
  void SetIsOnWithoutNotify(bool on);
  void Tap() { SetIsOn(!isOn_); }

  ToggleGroup* Group() const { return group_; }
  void SetGroup(ToggleGroup* group);

  Event<bool> onValueChanged;
  // Shown while the toggle is on (the mark or the highlight); may be null.
  Object* graphic = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Set(bool on);

  bool isOn_ = false;
  ToggleGroup* group_ = nullptr;
};

}  // namespace engine
