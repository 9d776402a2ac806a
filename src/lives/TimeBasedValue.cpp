/*
 * Holds the amount of a time-based value and the second its current period began, and works out
 * from them how long the next unit will take. Add and Use change the amount in memory and raise
 * OnAmountChanged but store nothing, so SaveAmount must follow for the change to outlive the
 * process. A moved period is stored at once by SetTimeLastAdded.
 */
#include "lives/TimeBasedValue.h"

#include <algorithm>

#include "lives/Seconds.h"
#include "lives/SecurePrefs.h"
#include "lives/VitalonBehaviour.h"
#include "lives/VitalonConfig.h"
#include "lives/VitalonManager.h"

namespace velmora {
namespace {

std::int64_t Now(std::int64_t time) {
  return time == -1 ? VitalonBehaviour::CurrentTimeSec : time;
}

}  // namespace

TimeBasedValue::TimeBasedValue(TimeValue type, int timeToReloadMin, int timeToReloadSec,
                               int maxAmount) {
  // The password must be in place before the two loads below reach the store, and Type must be set
  // before them because their keys are built from it.
  SecurePrefs::Initialize(VitalonConfig::Password, VitalonConfig::PasswordSalt);
  Type = type;
  TimeToReloadMin = timeToReloadMin;
  TimeToReloadSec = timeToReloadSec;
  MaxAmount = maxAmount;
  LastTimeAdded = GetTimeFromLastAdded();
  amount_ = LoadAmount();
}

void TimeBasedValue::Add(int amount) {
  // In 64 bits: the catch-up may hand over up to INT32_MAX units at once.
  amount_ = static_cast<int>(
      std::min<std::int64_t>(std::int64_t{amount_} + amount, std::int64_t{MaxAmount}));
  VitalonManager::OnAmountChanged.Invoke(amount_, *this);
}

bool TimeBasedValue::Use(int amount) {
  // Using 1 of 3 leaves 2; using 1 of 0 gives -1, and the amount stays untouched.
  const std::int64_t left = std::int64_t{amount_} - amount;
  if (left < 0) return false;
  amount_ = static_cast<int>(left);
  VitalonManager::OnAmountChanged.Invoke(amount_, *this);
  return true;
}

bool TimeBasedValue::IsFull() const {
  return amount_ >= MaxAmount;
}

std::int64_t TimeBasedValue::GetTimeToAddEnergy() const {
  return std::int64_t{TimeToReloadMin} * 60 + TimeToReloadSec;
}

TimeSpan TimeBasedValue::GetTimeToNextAdd(std::int64_t fromTime) const {
  return GetTimeLeft(fromTime);
}

// With the last unit at second 1000 and a period of 1800 seconds, 1200 seconds are left at second
// 1600, and -100 at second 2900.
TimeSpan TimeBasedValue::GetTimeLeft(std::int64_t fromTime) const {
  // A 32-bit count of seconds. The sum wraps (unsigned arithmetic, then the modular conversion)
  // rather than overflow when a stored second is far off.
  const std::uint64_t sum = static_cast<std::uint64_t>(LastTimeAdded) -
                            static_cast<std::uint64_t>(Now(fromTime)) +
                            static_cast<std::uint64_t>(GetTimeToAddEnergy());
  return TimeSpan::FromSeconds(static_cast<std::int32_t>(sum));
}

void TimeBasedValue::SetTimeLastAdded(std::int64_t time) {
  SetTimeLastAddedHandle(time);
}

void TimeBasedValue::SetTimeLastAddedHandle(std::int64_t time) {
  LastTimeAdded = Now(time);
  SecurePrefs::SetString(GetLastTimeAddedKey(), std::to_string(LastTimeAdded));
}

void TimeBasedValue::SaveAmount() const {
  SecurePrefs::SetInt(GetAmountKey(), amount_);
}

int TimeBasedValue::LoadAmount() const {
  return SecurePrefs::GetInt(GetAmountKey(), 3, false);
}

std::int64_t TimeBasedValue::GetTimeFromLastAdded() {
  const std::string key = GetLastTimeAddedKey();
  // Writes the current second on a first run, so that the start of the period survives a restart
  // instead of moving with each load.
  if (!SecurePrefs::HasKey(key)) SetTimeLastAdded(-1);
  const std::string now = std::to_string(VitalonBehaviour::CurrentTimeSec);
  // A number is accepted even when it lies after the clock; CatchUp in TimeServerHandler restarts
  // the period then.
  if (const auto stored = ParseSeconds(SecurePrefs::GetString(key, now))) return *stored;
  // An entry that does not decrypt or was altered counts as absent: the period starts now.
  SetTimeLastAdded(-1);
  return LastTimeAdded;
}

std::string TimeBasedValue::GetAmountKey() const {
  return std::string(VitalonConfig::AmountPrefixKey) + std::string(MemberName(Type));
}

std::string TimeBasedValue::GetLastTimeAddedKey() const {
  return std::string(VitalonConfig::LastTimeAddedPrefixKey) + std::string(MemberName(Type));
}

}  // namespace velmora
