#pragma once
// The music and sound switches of the Extras panel. Each is a plain integer preference (MusicOn,
// SoundOn: 1 on, 0 off, absent on), applied when the screen is created, before the music would
// start, and again at once whenever a switch moves.

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
class Toggle;
}  // namespace engine

namespace velmora {

class SoundSwitches : public engine::Behaviour<SoundSwitches> {
 public:
  engine::Toggle* MusicTog = nullptr;
  engine::Toggle* SoundTog = nullptr;
  engine::AudioSource* BGMusic = nullptr;

  void MusicChanged(bool on);
  void SoundChanged(bool on);

 protected:
  void Awake() override;
};

}  // namespace velmora
