#include "engine/audio/Audio.h"

namespace engine {

namespace {
AudioDevice* device = nullptr;
}

void Audio::SetDevice(AudioDevice* d) {
  device = d;
}
int Audio::Play(AudioClip& clip, bool loop, float volume) {
  return device ? device->Play(clip, loop, volume) : 0;
}
void Audio::Stop(int voice) {
  if (device && voice) device->Stop(voice);
}

}  // namespace engine
