#pragma once
// The life display and the life operations the rest of the app calls: the amount label ("2/3"),
// the time until the next life ("7:05:09", or "FULL"/"DOLU" when lives are full, by LangEN) and
// the share of the period still to run in a slider.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "lives/TimeSpan.h"

namespace engine {
class Slider;
class Text;
}  // namespace engine

namespace velmora {

class TimeBasedValue;

class LifeSystemController : public engine::Behaviour<LifeSystemController> {
 public:
  engine::Text* CurrentLifeAmountText = nullptr;
  engine::Text* LifeTimeLeftText = nullptr;
  engine::Slider* LifeTimeLeftSlider = nullptr;
  // Held for the layout; never read or written here.
  engine::Text* AddLifeText = nullptr;
  engine::Text* AddLifeBtnText = nullptr;

  // One life for an answer; nothing happens when none is left.
  static void LoseLife();
  // One life (a rewarded video), without restarting the period.
  void AddLife();
  // Fills the lives. (The button the control passes is not needed, so it is not taken.)
  void AddtoMaxLifeButtonClicked();
  // Raises the maximum for this process, and keeps lives regenerating towards it.
  void AddMaximumLife(int LifeAmount);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  void OnAmountChanged(int amount, const TimeBasedValue& timeBasedValue);
  void OnTimeLeftChanged(TimeSpan timeLeft, const TimeBasedValue& timeBasedValue);
  void ShowAmount();
  void ShowFull();

  std::uint64_t amountHandle_ = 0;
  std::uint64_t timeLeftHandle_ = 0;
  std::uint64_t languageHandle_ = 0;
};

}  // namespace velmora
