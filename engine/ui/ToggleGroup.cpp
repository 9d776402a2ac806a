/*
 * Tracks registered toggles without duplicates and switches the others off when one goes on.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace engine {

void ToggleGroup::Register(Toggle* toggle) {
  if (std::find(toggles_.begin(), toggles_.end(), toggle) == toggles_.end())
    toggles_.push_back(toggle);
}

void ToggleGroup::Unregister(Toggle* toggle) {
  std::erase(toggles_, toggle);
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle) {
  // Loops over a copy because a listener may register or unregister toggles, which would
  // invalidate the iterators.
  for (Toggle* other : std::vector<Toggle*>(toggles_))
    if (other != toggle && other->IsOn()) {
      other->SetIsOnWithoutNotify(false);
      other->onValueChanged.Invoke(false);
    }
}

}  // namespace engine
