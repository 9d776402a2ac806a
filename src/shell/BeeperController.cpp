/*
 * Reads the clip length from the sound player on the same object, waits that long, then destroys
 * the object; without a clip the wait is zero.
 */
#include "shell/BeeperController.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"

namespace velmora {

void BeeperController::Start() {
  myAudio = GetComponent<engine::AudioSource>();
  StartSequence(BeepandDie());
}

engine::Sequence BeeperController::BeepandDie() {
  co_await engine::WaitForSeconds(myAudio->clip ? myAudio->clip->Length() : 0.0f);
  engine::Destroy(&GetObject());
}

}  // namespace velmora
