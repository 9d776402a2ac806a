#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/Object.h"
#include "engine/ui/ToggleGroup.h"

namespace engine {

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

void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end())
    toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  std::erase(toggles_, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  for (Toggle* other : std::vector<Toggle*>(toggles_))
    if (other != toggle && other->IsOn()) {
      other->SetIsOnWithoutNotify(false);
      other->onValueChanged.Invoke(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->IsOn(); });
}

}  // namespace engine
