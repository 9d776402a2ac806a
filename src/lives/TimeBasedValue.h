#pragma once
// One time-based value (lives are the only one): an amount up to a maximum that grows by one each
// time the reload period has passed since the last unit was added. The amount and the second of
// the last unit live in SecurePrefs; the maximum starts from VitalonConfig at each process start.
//
// Seconds are those of the app clock, VitalonBehaviour::CurrentTimeSec ("now"; -1 stands for it
// wherever a second is asked for). The runtime decides when to add, to save the amount and to
// move the period; this class only keeps the record and raises VitalonManager::OnAmountChanged.

#include <cstdint>
#include <string>

#include "lives/TimeSpan.h"
#include "lives/TimeValue.h"

namespace velmora {

class TimeBasedValue {
 public:
  // Loads the stored amount (3 when absent or unreadable) and last-added second.
  TimeBasedValue(TimeValue type, int timeToReloadMin, int timeToReloadSec, int maxAmount);
  // One record per kind, shared by reference with everything that shows or changes it.
  TimeBasedValue(const TimeBasedValue&) = delete;
  TimeBasedValue& operator=(const TimeBasedValue&) = delete;

  TimeValue Type = TimeValue::Life;
  std::int64_t LastTimeAdded = 0;
  int MaxAmount = 0;
  // The reload period, shared by every kind: each constructor sets it.
  static inline int TimeToReloadMin = 0;
  static inline int TimeToReloadSec = 0;

  // As loaded, so possibly above MaxAmount.
  int Amount() const { return amount_; }
  // Raises the amount by `amount`, capped at MaxAmount, and raises OnAmountChanged even when
  // nothing changed.
  void Add(int amount);
  // Lowers the amount by `amount` if that leaves 0 or more, raising OnAmountChanged; false (and
  // no event) otherwise.
  bool Use(int amount);
  bool IsFull() const;
  // The reload period in seconds.
  std::int64_t GetTimeToAddEnergy() const;
  // The time until the next unit is due, from `fromTime`: 0 at the due second, negative once
  // overdue.
  TimeSpan GetTimeToNextAdd(std::int64_t fromTime) const;
  // Moves LastTimeAdded to `time` and stores it.
  void SetTimeLastAdded(std::int64_t time);
  void SaveAmount() const;

 private:
  TimeSpan GetTimeLeft(std::int64_t fromTime) const;
  void SetTimeLastAddedHandle(std::int64_t time);
  int LoadAmount() const;
  std::int64_t GetTimeFromLastAdded();
  std::string GetAmountKey() const;
  std::string GetLastTimeAddedKey() const;

  int amount_ = 0;
};

}  // namespace velmora
