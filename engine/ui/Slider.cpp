/*
 * Keeps a slider's value within its limits: both setters pass through Clamp before the visuals
 * move, and SetValue alone then tells listeners.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"

namespace engine {

float Slider::Clamp(float value) const {
  // std::clamp needs its low bound first, so the limits are ordered here and a reversed range such
  // as 10..0 still works.
  float v = std::clamp(value, std::min(minValue, maxValue), std::max(minValue, maxValue));
  if (wholeNumbers) v = std::round(v);
  return v;
}

void Slider::SetValue(float value) {
  const float v = Clamp(value);
  // Compared after clamping: at 1 in a 0..1 range, setting 1.5 reports nothing.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  onValueChanged.Invoke(v);
}

void Slider::SetValueWithoutNotify(float value) {
  value_ = Clamp(value);
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (fillRect) {
    fillRect->rect.anchorMin.x = 0;
    fillRect->rect.anchorMax.x = t;
  }
  if (handleRect) handleRect->rect.anchorMin.x = handleRect->rect.anchorMax.x = t;
}

float Slider::NormalizedValue() const {
  if (maxValue == minValue) return 0;
  return (value_ - minValue) / (maxValue - minValue);
}

void Slider::SetNormalizedValue(float t) {
  SetValue(minValue + (maxValue - minValue) * t);
}

}  // namespace engine
