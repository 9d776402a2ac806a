#include "shell/MotionSwitch.h"

#include "engine/core/Application.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Toggle.h"

namespace velmora {
namespace {

constexpr const char* kKey = "ReduceMotion";

}  // namespace

// A stored 1 or 0 is the user's choice; anything else (absent, damaged) leaves it to the system.
void MotionSwitch::Awake() {
  const int stored = engine::Prefs().GetInt(kKey, -1);
  const bool reduce =
      stored == 1 || (stored != 0 && engine::Application::SystemPrefersReducedMotion());
  engine::Application::SetReduceMotion(reduce);
  MotionTog->SetIsOnWithoutNotify(reduce);
}

void MotionSwitch::MotionChanged(bool reduce) {
  engine::Prefs().SetInt(kKey, reduce ? 1 : 0);
  engine::Application::SetReduceMotion(reduce);
}

}  // namespace velmora
