#include "engine/audio/Audio.h"

namespace engine {

namespace {
AudioDevice* device = nullptr;
bool musicOn = true;
bool effectsOn = true;
}  // namespace

void Audio::SetDevice(AudioDevice* d) {
  device = d;
}
int Audio::Play(AudioClip& clip, bool loop, float volume) {
  return device ? device->Play(clip, loop, volume) : 0;
}
void Audio::Stop(int voice) {
  if (device && voice) device->Stop(voice);
}
void Audio::SetMusicOn(bool on) {
  musicOn = on;
}
void Audio::SetEffectsOn(bool on) {
  effectsOn = on;
}
bool Audio::IsOn(bool music) {
  return music ? musicOn : effectsOn;
}

}  // namespace engine
