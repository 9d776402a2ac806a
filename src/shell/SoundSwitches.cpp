#include "shell/SoundSwitches.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Toggle.h"

namespace velmora {
namespace {

// Only a stored 0 switches off: a damaged or foreign value must not silence the app for good.
bool Stored(const char* key) {
  return engine::Prefs().GetInt(key, 1) != 0;
}

}  // namespace

void SoundSwitches::Awake() {
  const bool music = Stored("MusicOn"), sound = Stored("SoundOn");
  engine::Audio::SetMusicOn(music);
  engine::Audio::SetEffectsOn(sound);
  MusicTog->SetIsOnWithoutNotify(music);
  SoundTog->SetIsOnWithoutNotify(sound);
}

void SoundSwitches::MusicChanged(bool on) {
  engine::Prefs().SetInt("MusicOn", on ? 1 : 0);
  engine::Audio::SetMusicOn(on);
  if (!on)
    BGMusic->Stop();
  else if (BGMusic->IsActiveAndEnabled())
    BGMusic->Play();
}

void SoundSwitches::SoundChanged(bool on) {
  engine::Prefs().SetInt("SoundOn", on ? 1 : 0);
  engine::Audio::SetEffectsOn(on);
}

}  // namespace velmora
