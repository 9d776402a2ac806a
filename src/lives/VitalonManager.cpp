/*
 * Sends changes to the running runtime and answers reads from the table. Both reach the same
 * TimeBasedValue objects, because the runtime's components point into that table.
 */
#include "lives/VitalonManager.h"

#include "engine/core/Log.h"
#include "lives/VitalonBehaviour.h"
#include "lives/VitalonConfig.h"

namespace velmora {

void VitalonManager::Add(TimeValue type, int amount) {
  VitalonBehaviour* runtime = VitalonBehaviour::Instance();
  if (!runtime) {
    engine::LogError("VitalonManager.Add: no VitalonBehaviour is running; nothing was added");
    return;
  }
  // With setTime false the -1 is not used.
  runtime->Add(type, amount, false, -1);
}

bool VitalonManager::Use(TimeValue type, int amount) {
  VitalonBehaviour* runtime = VitalonBehaviour::Instance();
  if (!runtime) {
    engine::LogError("VitalonManager.Use: no VitalonBehaviour is running; nothing was used");
    return false;
  }
  return runtime->Use(type, amount);
}

// A kind that is not in the table makes at() throw; so does GetMaxAmount.
int VitalonManager::GetAmount(TimeValue timeValue) {
  return VitalonConfig::StoredInfo().at(timeValue).Amount();
}

int VitalonManager::GetMaxAmount(TimeValue timeValue) {
  return VitalonConfig::StoredInfo().at(timeValue).MaxAmount;
}

float VitalonManager::ConvertToSliderValue(TimeSpan timeLeft,
                                           const TimeBasedValue& timeBasedValue) {
  // Multiplying first keeps the share alive in whole-number division: 10000 left of a period of
  // 28800 gives 1000000 / 28800 = 34, so 0.34.
  const std::int64_t percent = timeLeft.TotalSeconds() * 100 / timeBasedValue.GetTimeToAddEnergy();
  return static_cast<float>(percent) / 100;
}

void VitalonManager::ResetForTests() {
  OnAmountChanged.Clear();
  OnTimeLeftChanged.Clear();
  VitalonBehaviour::ResetForTests();
  VitalonConfig::ResetForTests();
}

}  // namespace velmora
