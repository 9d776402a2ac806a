#pragma once
// Sound on SDL's own audio device and WAV loader, mixed with SDL_MixAudioFormat: the app's clips
// are PCM or IMA ADPCM WAV, both of which SDL reads, so no codec library is loaded.
//
// Implements: clips read on first play (kept in AudioClip::backendData) in the device's format,
// one-shot and looping voices with a volume, stopping a voice, 16 voices at once (mixed by
// VoiceMixer.h). On a page whose browser has AudioWorklet the voices go to the page's own
// worklet instead of an SDL device (WebSound.h). The device
// opens on a thread of its own (on the web when the first frame is out: OpenDevice), so start-up
// never waits for the sound card;
// at exit it is paused, not closed, so quitting never waits for SDL's audio thread. With no sound
// card (CI) it falls back to SDL's dummy audio driver, and with no audio at all it stays silent:
// sound never stops the app. Not yet: music streaming, pausing voices with the app, volume
// changes while playing.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class SdlAudio final : public AudioDevice {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  int Play(AudioClip& clip, bool loop, float volume) override;
  void Stop(int voice) override;
  // Opens the device, once SDL is started: natively on a thread of its own; on a page, which has
  // one thread, there and then (the backend calls it once the first frame is on the screen: the
  // browser starts its sound at the first tap anyway). The clips played before are decoded first,
  // and their voices start with the device.
  void OpenDevice();
#ifdef __EMSCRIPTEN__
  // At each of the page's frames, once its scene has run: where the page plays through its own
  // AudioWorklet (WebSound.h), mixes what the worklet needs next and posts it.
  void Pump();
#endif

  // A WAV clip (PCM, or IMA ADPCM) as the device plays it: 16-bit mono samples at 22.05 kHz in
  // the machine's byte order. False, with `error` set, when SDL cannot read it.
  static bool Decode(const std::string& path, std::vector<std::uint8_t>& bytes, std::string& error);

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace engine
