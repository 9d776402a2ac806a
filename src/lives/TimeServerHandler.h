#pragma once
// The regeneration of one value: the online check, once a second while the value is below its
// maximum, and the offline catch-up of the units that fell due while the app was closed or
// paused.

#include <cstdint>

namespace velmora {

class TimeBasedValue;
class VitalonValueBehaviour;

class TimeServerHandler {
 public:
  TimeServerHandler(VitalonValueBehaviour& vitalonValueBehaviour, TimeBasedValue& timeBasedValue);

  // The per-frame step of the online check (the Adding state calls it).
  void Tick();
  // Raises the time left; once a unit is overdue, adds it and restarts the period now.
  void CheckCanAddOne();
  // Adds every unit due since the last one, keeping the period's phase. -1: the stored
  // last-closed time.
  void CheckAmountAdded(std::int64_t lastClosedTime);
  void PauseChanged(bool pauseStatus);
  // Quit and removal: records the closing time and stops the online check.
  void Shutdown();
  void SetLastTimeAdded(std::int64_t time);

 private:
  static constexpr float _timeToCheck = 1.0f;

  void CatchUp(std::int64_t lastClosedTime);

  VitalonValueBehaviour* _vitalonValueBehaviour;
  TimeBasedValue* _timeBasedValue;
  bool _fromPaused = false;
  // Until the first catch-up has run, the online check waits.
  bool _waitForCheck = true;
  float _timeToCheckTemp = 0;
};

}  // namespace velmora
