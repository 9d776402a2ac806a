#pragma once
// The "Reduce motion" switch of the Extras panel: a plain integer preference (ReduceMotion: 1 less
// motion, 0 full motion), applied when the screen is created, before anything moves, and again at
// once when the switch moves. Where the user has not chosen, the system's wish decides (a
// browser's prefers-reduced-motion).

#include "engine/core/Component.h"

namespace engine {
class Toggle;
}

namespace velmora {

class MotionSwitch : public engine::Behaviour<MotionSwitch> {
 public:
  engine::Toggle* MotionTog = nullptr;

  void MotionChanged(bool reduce);

 protected:
  void Awake() override;
};

}  // namespace velmora
