#include "effects/ShiningItem.h"

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"

namespace velmora {

void ShiningItem::Start() {
  sr = GetComponent<engine::Image>();
  StartSequence(Shine());
}

// The first enable comes before Start, which starts the shine itself; only an enable after a
// hide restarts it.
void ShiningItem::OnEnable() {
  if (IsDisabled) Start();
}

void ShiningItem::OnDisable() {
  IsDisabled = true;
}

void ShiningItem::SetShining(bool on) {
  shining_ = on;
  if (!on) SetMaterialFloat("_TimeController", 0);  // the band's rest, before the image
}

engine::Sequence ShiningItem::Shine() {
  for (;;) {
    // With less motion the image rests between sweeps for as long as that lasts.
    if (engine::Application::ReduceMotion()) {
      co_await engine::WaitForSeconds(WaitTime);
      continue;
    }
    if (!shining_) {
      co_await engine::NextFrame();
      continue;
    }
    float currentTime = 0;
    const float speed = 1 / shiningTime;
    SetMaterialFloat("_Width", width);
    // shiningTime is read at every test: shortening it mid-sweep ends the sweep early, at the
    // speed the sweep began with.
    while (shining_ && currentTime <= shiningTime) {
      currentTime += engine::Time::deltaTime();
      const float value = std::clamp(currentTime * speed, 0.0f, 1.0f);
      SetMaterialFloat("_TimeController", value);
      co_await engine::NextFrame();
    }
    if (shining_) co_await engine::WaitForSeconds(WaitTime);
  }
}

void ShiningItem::SetMaterialFloat(std::string_view property, float value) const {
  if (engine::Material* material = sr ? sr->GetMaterial() : nullptr)
    material->SetFloat(property, value);
}

}  // namespace velmora
