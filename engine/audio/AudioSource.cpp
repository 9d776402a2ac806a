#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"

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

void AudioSource::Play() {
  Stop();
  if (clip) voice_ = Audio::Play(*clip, loop, volume);
}

void AudioSource::Stop() {
  Audio::Stop(voice_);
  voice_ = 0;
}

void AudioSource::OnEnable() {
  if (playOnAwake) Play();
}

// One-shot voices are left to finish; a looping player (the music) stops with its object.
void AudioSource::OnDisable() {
  if (loop) Stop();
}

}  // namespace engine
