#pragma once
// The voices SdlAudio plays and the one mixer that sums them, for both ways the sound leaves: SDL's
// device callback (the desktop, and a browser without AudioWorklet) and the page's worklet, which
// is fed at each frame (WebSound.h).

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

// The format the app's sounds are made in: the device is opened in it, so a clip plays as it is
// read (SDL converts on the way to a sound card that wants another).
constexpr int kVoiceRate = 22050;
constexpr SDL_AudioFormat kVoiceFormat = AUDIO_S16SYS;
constexpr int kVoiceChannels = 1;
constexpr int kVoiceBytesPerFrame = 2 * kVoiceChannels;

struct Samples {
  std::vector<std::uint8_t> bytes;  // in the voices' format
};

struct Voice {
  std::shared_ptr<const Samples> samples;
  std::size_t position = 0;  // bytes
  bool loop = false;
  int volume = SDL_MIX_MAXVOLUME;
  int id = 0;
};

// Fills `length` bytes of `stream` with the sum of `voices`, each from where it was, and moves
// them on; a one-shot voice that has played to its end leaves the list. The caller holds whatever
// guards `voices`.
void MixVoices(std::vector<Voice>& voices, std::uint8_t* stream, std::size_t length);

}  // namespace engine
