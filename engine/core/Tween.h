#pragma once
// Something the scene advances once per frame after the sequences (cross-fades and the like).
// A tween registers itself with Scene::AddTween while it runs and removes itself when done.

namespace engine {

class Tween {
 public:
  virtual ~Tween() = default;
  virtual void StepTween() = 0;
};

}  // namespace engine
