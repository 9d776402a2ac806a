#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"

namespace engine {

void AudioSource::Play() {
  Stop();
  if (clip && Audio::IsOn(music)) voice_ = Audio::Play(*clip, loop, volume);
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
