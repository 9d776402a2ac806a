#pragma once
// What the life display adds to the amount label so that the energy explains itself: one pip per
// point (full alpha when the point is there, faint when not), the free-energy button usable only
// below the maximum (a video at full energy would grant nothing), the "next in" caption and the
// timer shown only while a point is on its way, and the time left repeated in the Start panel's
// hint for when no point is left.

#include <cstdint>

#include "engine/core/Component.h"
#include "lives/TimeSpan.h"

namespace engine {
class Button;
class Object;
class Text;
}  // namespace engine

namespace velmora {

class TimeBasedValue;

class EnergyDisplay : public engine::Behaviour<EnergyDisplay> {
 public:
  static constexpr float kMissingPipAlpha = 0.3f;

  // Its children are the pips, one per point, in order.
  engine::Object* EnergyPips = nullptr;
  engine::Button* FreeLifeBTN = nullptr;
  // Shown only while a point regenerates.
  engine::Object* NextLifeCaption = nullptr;
  engine::Object* LifeTimeLeftSlider = nullptr;
  // The time left, in the hint that shows without energy.
  engine::Text* TipTimeLeftText = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void Show(int amount, int maxAmount);

  std::uint64_t amountHandle_ = 0;
  std::uint64_t timeLeftHandle_ = 0;
};

}  // namespace velmora
