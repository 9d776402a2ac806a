/*
 * Holds a toggle's on/off state, shows or hides its graphic to match, and follows the group's
 * rules while active and enabled. Registration follows enabling and disabling.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/Object.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

// The copy points at the same group but is not registered with it until OnEnable or a later
// SetGroup.
Toggle::Toggle(const Toggle& other)
    : Behaviour(other),
      onValueChanged(other.onValueChanged),
      graphic(other.graphic),
      isOn_(other.isOn_),
      group_(other.group_) {}

void Toggle::Set(bool on) {
  isOn_ = on;
  if (graphic) graphic->SetActive(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
  Set(on);
}

void Toggle::SetIsOn(bool on) {
  if (group_ && IsActiveAndEnabled()) {
    // A group that may not be empty keeps its last toggle on.
    if (!on && !group_->allowSwitchOff && isOn_) return;
    if (on && !isOn_) {
      // The state is set before the group is notified, so listeners of the toggles going off
      // already see this one on.
      Set(true);
      group_->NotifyToggleOn(this);
      onValueChanged.Invoke(true);
      return;
    }
  }
  if (isOn_ == on) return;
  Set(on);
  onValueChanged.Invoke(on);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (group_ == group) return;
  if (group_) group_->Unregister(this);
  group_ = group;
  if (group_ && IsActiveAndEnabled()) group_->Register(this);
}

void Toggle::OnEnable() {
  if (graphic) graphic->SetActive(isOn_);
  if (group_) group_->Register(this);
}

void Toggle::OnDisable() {
  if (group_) group_->Unregister(this);
}

void Toggle::OnDestroy() {
  if (group_) group_->Unregister(this);
}

}  // namespace engine
