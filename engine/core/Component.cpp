/*
 * Keeps a component's enabled switch in step with its OnEnable and OnDisable calls, and hands its
 * sequences to the scene with the component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Scene.h"

namespace engine {

bool Component::IsActiveAndEnabled() const {
  return enabled_ && object_ && object_->IsLive();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // While the object is not live only the flag changes; Scene::ActivateTree reads it later and
  // calls OnEnable then.
  if (!object_ || !object_->GetScene().IsActivated() || !object_->IsLive()) return;
  if (enabled && !onEnableCalled_) {
    onEnableCalled_ = true;
    OnEnable();
  } else if (!enabled && onEnableCalled_) {
    onEnableCalled_ = false;
    OnDisable();
  }
}

void Component::StartSequence(Sequence sequence) {
  object_->GetScene().StartSequence(this, std::move(sequence));
}

void Component::StopAllSequences() {
  object_->GetScene().StopSequences(this);
}

}  // namespace engine
