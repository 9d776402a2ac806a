/*
 * Keeps the lives clock and passes the app's life-cycle events on to the value components. A
 * reading goes from UpdateCurrentTime through CallbackGetTimeStatic to the stored completion, all
 * in one call, so the completion works with the fresh time. At start-up that completion builds the
 * values; at pause and resume it informs their handlers. Between readings Update counts the
 * seconds, while quit and removal use the clock as it stands.
 */
#include "lives/VitalonBehaviour.h"

#include <string>
#include <variant>

#include "engine/bridge/JavaBridge.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "lives/Seconds.h"
#include "lives/SecurePrefs.h"
#include "lives/TimeServer.h"
#include "lives/VitalonConfig.h"
#include "lives/VitalonValueBehaviour.h"

namespace velmora {

// _running stays false in the copy as well, so it ignores frames and pauses until its own Awake
// has registered it.
VitalonBehaviour::VitalonBehaviour(const VitalonBehaviour& other)
    : engine::Behaviour<VitalonBehaviour, Singleton<VitalonBehaviour>>(other) {}

void VitalonBehaviour::UpdateCurrentTime(std::function<void()> onComplete) {
  if (onComplete) _onUpdateTimeComplete = std::move(onComplete);
  // Stays true if the reading fails, which holds the clock at its old value until a later reading
  // succeeds.
  _settingUp = true;
  engine::JavaBridge& java = engine::Java();
  const engine::JavaClass clock = java.FindClass("android.os.SystemClock");
  const engine::JavaValue reading = java.CallStatic(clock, "elapsedRealtime", {});
  if (const auto* ms = std::get_if<std::int64_t>(&reading)) {
    // Whole seconds only: 12999 ms becomes "12".
    CallbackGetTimeStatic(std::to_string(*ms / 1000));
    return;
  }
  const auto* error = std::get_if<engine::JavaError>(&reading);
  engine::LogError("VitalonBehaviour: the device clock cannot be read: " +
                   (error ? error->message : std::string("elapsedRealtime gave no integer")));
}

void VitalonBehaviour::CallbackGetTimeStatic(std::string_view value) {
  const auto seconds = ParseSeconds(value);
  if (!seconds) {
    engine::LogError("VitalonBehaviour: the clock reading \"" + std::string(value) +
                     "\" is no number");
    // The completion does not run and _settingUp stays true, just as when the phone's clock gives
    // no integer.
    return;
  }
  CurrentTimeSec = *seconds;
  // The time and the flag are set before the completion runs, because BuildValues leads straight
  // into a catch-up.
  _settingUp = false;
  _onUpdateTimeComplete();
}

void VitalonBehaviour::CallbackGetTime(std::string_view value) {
  CallbackGetTimeStatic(value);
}

void VitalonBehaviour::Add(TimeValue type, int amount, bool setTime, std::int64_t customTime) {
  if (VitalonValueBehaviour* value = ValueBehaviour(type)) {
    value->Add(amount, setTime, customTime);
    return;
  }
  engine::LogError("VitalonBehaviour.Add: the value " + std::string(MemberName(type)) +
                   " is not running yet; nothing was added");
}

bool VitalonBehaviour::Use(TimeValue type, int amount) {
  if (VitalonValueBehaviour* value = ValueBehaviour(type)) return value->Use(amount);
  engine::LogError("VitalonBehaviour.Use: the value " + std::string(MemberName(type)) +
                   " is not running yet; nothing was used");
  return false;
}

VitalonValueBehaviour* VitalonBehaviour::ValueBehaviour(TimeValue type) const {
  auto it = _valueBehaviours.find(type);
  return it == _valueBehaviours.end() ? nullptr : it->second;
}

void VitalonBehaviour::ResetForTests() {
  ForgetInstance();
  TimeServ.reset();
  CurrentTimeSec = 0;
  _settingUp = true;
  _storedTickCount = 0;
  _onUpdateTimeComplete = [] {};
}

void VitalonBehaviour::Awake() {
  // A second instance must stop here, or it would replace the static TimeServ that the first one's
  // values use.
  if (!RegisterSingleInstance()) return;
  _running = true;
  // Must exist before the clock is read: the completion builds the values, and their Init state
  // asks TimeServ for the last closed time.
  TimeServ = std::make_unique<TimeServer>();
  UpdateCurrentTime([this] { BuildValues(); });
}

void VitalonBehaviour::BuildValues() {
  for (auto& [kind, value] : VitalonConfig::StoredInfo()) {
    // "Behvaiour" is the holders' object name as scenarios and tests look it up: keep the spelling.
    engine::Object* holder = GetObject().GetScene().CreateObject(
        "VitalonValueBehvaiour_" + std::string(MemberName(kind)), &GetObject());
    auto* component = holder->AddComponent<VitalonValueBehaviour>();
    // The component keeps a pointer to the table's entry, not a copy, so the table must outlive
    // it.
    component->CustomInit(value);
    _valueBehaviours[kind] = component;
  }
}

void VitalonBehaviour::Update() {
  if (!_running || _settingUp) return;
  // The excess over a second is dropped: between readings the clock runs a little slow.
  _storedTickCount += engine::Time::unscaledDeltaTime();
  // With frames of 0.4 s the count goes 0.4, 0.8, 1.2; the third frame adds one second and 0.2 is
  // lost. A single frame of 5 s also adds just one.
  if (_storedTickCount > 1.0f) {
    ++CurrentTimeSec;
    _storedTickCount = 0;
  }
}

void VitalonBehaviour::OnApplicationPause(bool pauseStatus) {
  if (!_running) return;
  // pauseStatus is captured by value because the stored completion outlives this call. The values
  // are told only after a successful reading.
  UpdateCurrentTime([this, pauseStatus] {
    SecurePrefs::Batch([&] {
      for (auto& [kind, value] : _valueBehaviours) {
        value->TimeServHandler->PauseChanged(pauseStatus);
        if (pauseStatus) value->TimeBasedValue->SaveAmount();
      }
    });
  });
}

void VitalonBehaviour::OnApplicationQuit() {
  ShutdownValues();
}

void VitalonBehaviour::OnDestroy() {
  ShutdownValues();
  // The stored completion points at this component.
  if (_running) _onUpdateTimeComplete = [] {};
  Singleton<VitalonBehaviour>::OnDestroy();
}

// A second instance has no values, so nothing is recorded for it.
void VitalonBehaviour::ShutdownValues() {
  SecurePrefs::Batch([&] {
    for (auto& [kind, value] : _valueBehaviours) {
      value->TimeServHandler->Shutdown();
      value->TimeBasedValue->SaveAmount();
    }
  });
}

}  // namespace velmora
