/*
 * Forwards sounds to the current Context's device; that device and both switches live in the
 * Context, so nothing is kept here.
 */
#include "engine/audio/Audio.h"

#include "engine/core/Context.h"

namespace engine {

void Audio::SetDevice(AudioDevice* device) {
  Context::Current().audio = device;
}
// The switches are not consulted here; AudioSource::Play checks IsOn before calling.
int Audio::Play(AudioClip& clip, bool loop, float volume) {
  AudioDevice* device = Context::Current().audio;
  return device ? device->Play(clip, loop, volume) : 0;
}
void Audio::Stop(int voice) {
  AudioDevice* device = Context::Current().audio;
  // Voice 0 stands for nothing playing, so it never reaches the device.
  if (device && voice) device->Stop(voice);
}
void Audio::SetMusicOn(bool on) {
  Context::Current().musicOn = on;
}
void Audio::SetEffectsOn(bool on) {
  Context::Current().effectsOn = on;
}
bool Audio::IsOn(bool music) {
  const Context& context = Context::Current();
  return music ? context.musicOn : context.effectsOn;
}

}  // namespace engine
