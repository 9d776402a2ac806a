#pragma once
// A sound player: plays its clip when it becomes live (a copy of a sound template plays on
// creation), stops when hidden or removed.

#include "engine/core/Component.h"

namespace engine {

class AudioClip;

class AudioSource : public Behaviour<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other)
      : Behaviour(other),
        clip(other.clip),
        playOnAwake(other.playOnAwake),
        loop(other.loop),
        volume(other.volume),
        music(other.music) {}

  AudioClip* clip = nullptr;
  bool playOnAwake = true;
  bool loop = false;
  float volume = 1;
  // Follows the music switch instead of the sound switch.
  bool music = false;

  void Play();
  void Stop();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  int voice_ = 0;
};

}  // namespace engine
