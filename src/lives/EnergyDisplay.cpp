/*
 * Mirrors the life count and countdown of VitalonManager in the widgets around the amount label.
 * Handlers joined in OnEnable and removed in OnDisable carry later changes, while Start draws the
 * first state; both go through Show.
 */
#include "lives/EnergyDisplay.h"

#include <cstdio>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lives/TimeBasedValue.h"
#include "lives/VitalonManager.h"

namespace velmora {

void EnergyDisplay::OnEnable() {
  amountHandle_ = VitalonManager::OnAmountChanged.Add([this](int amount, const TimeBasedValue& v) {
    if (v.Type == TimeValue::Life) Show(amount, v.MaxAmount);
  });
  timeLeftHandle_ = VitalonManager::OnTimeLeftChanged.Add([this](TimeSpan left,
                                                                 const TimeBasedValue& v) {
    // The check that fills the last life still reports a whole period to come, which must not
    // appear as a countdown.
    if (v.Type != TimeValue::Life || v.IsFull()) return;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d:%02d", left.Hours(), left.Minutes(), left.Seconds());
    TipTimeLeftText->SetText(text);
  });
}

void EnergyDisplay::OnDisable() {
  VitalonManager::OnAmountChanged.Remove(amountHandle_);
  VitalonManager::OnTimeLeftChanged.Remove(timeLeftHandle_);
}

void EnergyDisplay::Start() {
  Show(VitalonManager::GetAmount(TimeValue::Life), VitalonManager::GetMaxAmount(TimeValue::Life));
}

void EnergyDisplay::Show(int amount, int maxAmount) {
  const auto& pips = EnergyPips->Children();
  // With amount 3 and five pips, indices 0 to 2 get full alpha and 3 and 4 get kMissingPipAlpha;
  // children without an Image are skipped but still use up an index.
  for (std::size_t i = 0; i < pips.size(); ++i)
    if (auto* image = pips[i]->GetComponent<engine::Image>())
      image->CrossFadeAlpha(static_cast<int>(i) < amount ? 1.0f : kMissingPipAlpha, 0, true);
  // An amount above the maximum counts as full too.
  const bool regenerating = amount < maxAmount;
  FreeLifeBTN->SetInteractable(regenerating);
  NextLifeCaption->SetActive(regenerating);
  LifeTimeLeftSlider->SetActive(regenerating);
}

}  // namespace velmora
