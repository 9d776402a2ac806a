#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/backends/sdl/AlsaErrors.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

constexpr int kVoices = 16;

bool OpenMixer() {
  SilenceAlsaErrors();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
      Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
    return true;
  LogWarning(std::string("audio: no sound device (") + Mix_GetError() +
             "); playing into SDL's dummy driver");
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
      Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0)
    return true;
  LogWarning(std::string("audio: not even the dummy driver opens (") + Mix_GetError() +
             "); the app stays silent");
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  return false;
}

}  // namespace

struct SdlAudio::State {
  bool open = false;
  int lastVoice = 0;
  // The voice id each mixer channel plays, so that stopping an old voice never cuts a new one.
  std::vector<int> channelVoice = std::vector<int>(kVoices, 0);
};

SdlAudio::SdlAudio() : state_(std::make_unique<State>()) {
  state_->open = OpenMixer();
  if (state_->open) Mix_AllocateChannels(kVoices);
}

SdlAudio::~SdlAudio() {
  if (!state_->open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudio::Play(AudioClip& clip, bool loop, float volume) {
  if (!state_->open) return 0;
  if (!clip.backendData) {
    Mix_Chunk* chunk = Mix_LoadWAV(clip.Path().c_str());
    if (!chunk) {
      LogWarning("audio: cannot decode " + clip.Path() + ": " + Mix_GetError());
      return 0;
    }
    clip.backendData =
        std::shared_ptr<void>(chunk, [](void* c) { Mix_FreeChunk(static_cast<Mix_Chunk*>(c)); });
  }
  auto* chunk = static_cast<Mix_Chunk*>(clip.backendData.get());
  // The volume is set on a free channel before it starts, so no sound begins at full volume.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0 || channel >= kVoices) return 0;  // every voice busy: the sound is dropped
  Mix_Volume(channel, static_cast<int>(SDL_clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) return 0;
  state_->channelVoice[channel] = ++state_->lastVoice;
  return state_->lastVoice;
}

void SdlAudio::Stop(int voice) {
  if (!state_->open || voice <= 0) return;
  for (int channel = 0; channel < kVoices; ++channel)
    if (state_->channelVoice[channel] == voice) {
      state_->channelVoice[channel] = 0;
      if (Mix_Playing(channel)) Mix_HaltChannel(channel);
    }
}

}  // namespace engine
