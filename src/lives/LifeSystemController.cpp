#include "lives/LifeSystemController.h"

#include <cstdio>
#include <string>

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lives/TimeBasedValue.h"
#include "lives/VitalonConfig.h"
#include "lives/VitalonManager.h"
#include "shell/LanguageController.h"
#include "shell/StoredLanguage.h"

namespace velmora {
namespace {

std::string AmountText(int amount, int maxAmount) {
  return std::to_string(amount) + "/" + std::to_string(maxAmount);
}

bool LivesFull() {
  return VitalonManager::GetAmount(TimeValue::Life) >=
         VitalonManager::GetMaxAmount(TimeValue::Life);
}

}  // namespace

void LifeSystemController::LoseLife() {
  VitalonManager::Use(TimeValue::Life, 1);
}

void LifeSystemController::AddLife() {
  VitalonManager::Add(TimeValue::Life, 1);
  if (LivesFull()) ShowFull();
}

void LifeSystemController::AddtoMaxLifeButtonClicked() {
  VitalonManager::Add(TimeValue::Life, VitalonManager::GetMaxAmount(TimeValue::Life));
  ShowFull();
}

void LifeSystemController::AddMaximumLife(int LifeAmount) {
  VitalonConfig::StoredInfo().at(TimeValue::Life).MaxAmount += LifeAmount;
  AddLife();
  LoseLife();
  ShowAmount();
  if (LivesFull()) ShowFull();
}

void LifeSystemController::OnEnable() {
  amountHandle_ = VitalonManager::OnAmountChanged.Add(
      [this](int amount, const TimeBasedValue& value) { OnAmountChanged(amount, value); });
  timeLeftHandle_ =
      VitalonManager::OnTimeLeftChanged.Add([this](TimeSpan timeLeft, const TimeBasedValue& value) {
        OnTimeLeftChanged(timeLeft, value);
      });
  // FULL/DOLU is the one text of the bar that the label table does not set.
  languageHandle_ = LanguageController::OnLanguageChanged.Add([this] {
    if (LivesFull()) ShowFull();
  });
}

void LifeSystemController::OnDisable() {
  VitalonManager::OnAmountChanged.Remove(amountHandle_);
  VitalonManager::OnTimeLeftChanged.Remove(timeLeftHandle_);
  LanguageController::OnLanguageChanged.Remove(languageHandle_);
}

void LifeSystemController::Start() {
  ShowAmount();
  // Below the maximum, the online check fills in the time left within about a second.
  if (LivesFull()) ShowFull();
}

void LifeSystemController::OnAmountChanged(int amount, const TimeBasedValue& timeBasedValue) {
  if (timeBasedValue.Type != TimeValue::Life) return;
  CurrentLifeAmountText->SetText(AmountText(amount, timeBasedValue.MaxAmount));
  // Lives filled by the catch-up at a resume raise no time left any more: without this the
  // countdown would stay frozen beside the full amount.
  if (timeBasedValue.IsFull()) ShowFull();
}

void LifeSystemController::OnTimeLeftChanged(TimeSpan timeLeft,
                                             const TimeBasedValue& timeBasedValue) {
  // The check that fills the last life reports a whole period to come: show the lives as full
  // instead of a countdown to a life that will not come.
  if (timeBasedValue.IsFull()) {
    ShowFull();
    return;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%d:%02d:%02d", timeLeft.Hours(), timeLeft.Minutes(),
                timeLeft.Seconds());
  const float share = VitalonManager::ConvertToSliderValue(timeLeft, timeBasedValue);
  LifeTimeLeftText->SetText(text);
  LifeTimeLeftSlider->SetValue(share);
}

void LifeSystemController::ShowAmount() {
  CurrentLifeAmountText->SetText(AmountText(VitalonManager::GetAmount(TimeValue::Life),
                                            VitalonManager::GetMaxAmount(TimeValue::Life)));
}

void LifeSystemController::ShowFull() {
  const StoredLanguage language = ReadStoredLanguage();
  if (language == StoredLanguage::English) {
    LifeTimeLeftText->SetText("FULL");
  } else if (language == StoredLanguage::Turkish) {
    LifeTimeLeftText->SetText("DOLU");
  }
  LifeTimeLeftSlider->SetValue(1);
}

}  // namespace velmora
