#pragma once
// The one-shot sound player: each copy of a sound template plays its clip on creation (its
// sound player's setting) and this removes the copy once the clip's length has passed.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {
class AudioSource;
}

namespace velmora {

class BeeperController : public engine::Behaviour<BeeperController> {
 protected:
  void Start() override;

 private:
  engine::Sequence BeepandDie();

  engine::AudioSource* myAudio = nullptr;
};

}  // namespace velmora
