#pragma once
// The lives runtime: the one component that keeps the app clock (whole seconds since the phone
// started) and builds one VitalonValueBehaviour per configured value, each on its own child
// object. Created with the screen and kept for the life of the process.
//
// The clock is read from the phone ("android.os.SystemClock".elapsedRealtime through the Java
// bridge) at start-up and at each pause and resume, and advanced by a second of unscaled frame
// time in between. Pausing records the closing time and saves the amounts; resuming catches up on
// the lives that fell due meanwhile; quitting and removal record and save.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string_view>

#include "lives/Singleton.h"
#include "lives/TimeServer.h"
#include "lives/TimeValue.h"

namespace velmora {

class VitalonValueBehaviour;

class VitalonBehaviour : public engine::Behaviour<VitalonBehaviour, Singleton<VitalonBehaviour>> {
 public:
  VitalonBehaviour() = default;
  // A copy starts without value components: those belong to the original.
  VitalonBehaviour(const VitalonBehaviour& other);

  static inline std::unique_ptr<TimeServer> TimeServ;
  static inline std::int64_t CurrentTimeSec = 0;

  // Reads the phone's clock; the completion (when given, it replaces the stored one) runs before
  // this returns. If the clock cannot be read, the error is logged and the reading stays pending.
  static void UpdateCurrentTime(std::function<void()> onComplete);
  // Takes a clock reading given as decimal text of seconds, then runs the stored completion.
  static void CallbackGetTimeStatic(std::string_view value);
  void CallbackGetTime(std::string_view value);

  // The value component of `type`: Add (with `customTime` -1 for now) and Use. An error is
  // logged when the values are not built yet.
  void Add(TimeValue type, int amount, bool setTime, std::int64_t customTime);
  bool Use(TimeValue type, int amount);
  // nullptr until the first clock reading has built the values.
  VitalonValueBehaviour* ValueBehaviour(TimeValue type) const;

  // The runtime's statics as a fresh process has them (see VitalonManager::ResetForTests).
  static void ResetForTests();

 protected:
  void Awake() override;
  void Update() override;
  void OnApplicationPause(bool pauseStatus) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void BuildValues();
  void ShutdownValues();

  std::map<TimeValue, VitalonValueBehaviour*> _valueBehaviours;
  // False for a second instance, which removes itself and takes no part.
  bool _running = false;

  // True while a clock reading is pending; the clock does not advance then.
  static inline bool _settingUp = true;
  static inline float _storedTickCount = 0;
  static inline std::function<void()> _onUpdateTimeComplete = [] {};
};

}  // namespace velmora
