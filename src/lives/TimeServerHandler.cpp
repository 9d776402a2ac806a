#include "lives/TimeServerHandler.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/core/Time.h"
#include "lives/Seconds.h"
#include "lives/SecurePrefs.h"
#include "lives/TimeBasedValue.h"
#include "lives/TimeServer.h"
#include "lives/VitalonBehaviour.h"
#include "lives/VitalonManager.h"
#include "lives/VitalonValueBehaviour.h"

namespace velmora {

TimeServerHandler::TimeServerHandler(VitalonValueBehaviour& vitalonValueBehaviour,
                                     TimeBasedValue& timeBasedValue)
    : _vitalonValueBehaviour(&vitalonValueBehaviour), _timeBasedValue(&timeBasedValue) {}

void TimeServerHandler::Tick() {
  if (_waitForCheck) return;
  if (_timeToCheckTemp > 0) {
    _timeToCheckTemp -= engine::Time::unscaledDeltaTime();
    return;
  }
  _timeToCheckTemp = _timeToCheck;
  CheckCanAddOne();
}

void TimeServerHandler::CheckCanAddOne() {
  const TimeSpan left = _timeBasedValue->GetTimeToNextAdd(-1);
  if (left.TotalSeconds() >= 0) {
    VitalonManager::OnTimeLeftChanged.Invoke(left, *_timeBasedValue);
    return;
  }
  // Overdue: one unit, and the next period counts from now.
  _vitalonValueBehaviour->Add(1, true, -1);
  VitalonManager::OnTimeLeftChanged.Invoke(_timeBasedValue->GetTimeToNextAdd(-1), *_timeBasedValue);
}

void TimeServerHandler::CheckAmountAdded(std::int64_t lastClosedTime) {
  // The restarted period and the units it adds go to the store as one.
  SecurePrefs::Batch([&] { CatchUp(lastClosedTime); });
  _waitForCheck = false;
}

void TimeServerHandler::CatchUp(std::int64_t lastClosedTime) {
  if (lastClosedTime == -1) lastClosedTime = VitalonBehaviour::TimeServ->GetLastClosedTime();
  const std::int64_t now = VitalonBehaviour::CurrentTimeSec;
  // After a restart of the phone its clock starts again near zero while the stored second stays
  // large: restart the period now rather than wait for the new clock to pass the old second.
  if (_timeBasedValue->LastTimeAdded > now) _timeBasedValue->SetTimeLastAdded(-1);

  const TimeSpan left = _timeBasedValue->GetTimeToNextAdd(lastClosedTime);
  const std::int64_t firstDue = SaturatingAdd(lastClosedTime, left.TotalSeconds());
  if (firstDue <= now) {
    // The due seconds are counted, not stepped through: a stored second far in the past must
    // not hang the start. The period goes on from the last due second.
    const auto past = static_cast<std::uint64_t>(now) - static_cast<std::uint64_t>(firstDue);
    const auto period = static_cast<std::uint64_t>(_timeBasedValue->GetTimeToAddEnergy());
    const std::uint64_t due = past / period + 1;
    const std::int64_t lastDue = SaturatingAdd(now, -static_cast<std::int64_t>(past % period));
    constexpr std::uint64_t kMaxAdd = std::numeric_limits<std::int32_t>::max();
    _vitalonValueBehaviour->Add(static_cast<int>(std::min(due, kMaxAdd)), true, lastDue);
  }
}

void TimeServerHandler::PauseChanged(bool pauseStatus) {
  if (pauseStatus) {
    VitalonBehaviour::TimeServ->SetLastClosedTime();
    _fromPaused = true;
  } else if (_fromPaused) {
    _fromPaused = false;
    CheckAmountAdded(-1);
  }
}

void TimeServerHandler::Shutdown() {
  VitalonBehaviour::TimeServ->SetLastClosedTime();
  _fromPaused = false;
  _waitForCheck = true;
}

void TimeServerHandler::SetLastTimeAdded(std::int64_t time) {
  _timeBasedValue->SetTimeLastAdded(time);
}

}  // namespace velmora
