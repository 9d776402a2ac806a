#pragma once
// A slider between minValue and maxValue (whole numbers only, for a two-position switch).
// Setting a new value reports it through onValueChanged, whoever sets it.

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Object;

class Slider : public Behaviour<Slider, Selectable> {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  Object* fillRect = nullptr;    // stretched from the left to the value
  Object* handleRect = nullptr;  // placed at the value

  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  // The value as a share of the range, 0..1.
  float NormalizedValue() const;
  void SetNormalizedValue(float t);
  // A two-position switch (whole numbers, one step apart): a tap or Enter flips it.
  bool IsSwitch() const { return wholeNumbers && maxValue - minValue == 1; }
  void Flip() { SetValue(value_ == maxValue ? minValue : maxValue); }

  Event<float> onValueChanged;

 protected:
  void OnEnable() override { UpdateVisuals(); }

 private:
  float Clamp(float value) const;
  // Stretches the fill to the value and places the handle there.
  void UpdateVisuals();

  float value_ = 0;
};

}  // namespace engine
