#include "engine/backends/sdl/SdlAudio.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <vector>
#ifndef __EMSCRIPTEN__
#include <thread>
#endif

#include "engine/audio/AudioClip.h"
#include "engine/backends/sdl/AlsaErrors.h"
#include "engine/backends/sdl/VoiceMixer.h"
#include "engine/core/Log.h"
#ifdef __EMSCRIPTEN__
#include "engine/backends/sdl/WebSound.h"
#endif

namespace engine {
namespace {

constexpr int kVoices = 16;

// The device opens on its own thread, at no fixed frame: what it has to say goes straight to
// stderr, as the log's default does, and never into the lines a scenario prints.
void WarnFromAnyThread(const std::string& message) {
  std::fprintf(stderr, "warning: %s\n", message.c_str());
}

// An ADPCM clip fills its last block up: the fact chunk says where the sound ends, and a loop must
// join there. SDL keeps its hints in a list no lock guards, so this is set before another thread
// decodes (OpenDevice) and after that only read.
void TruncateAtFactChunk() {
  const char* hint = SDL_GetHint(SDL_HINT_WAVE_FACT_CHUNK);
  if (!hint || SDL_strcmp(hint, "truncate") != 0) SDL_SetHint(SDL_HINT_WAVE_FACT_CHUNK, "truncate");
}

std::string CannotDecode(const std::string& path, const std::string& error) {
  return "audio: cannot decode " + path + ": " + error;
}

}  // namespace

// A WAV file in the device's format; converted once here when it was made in another (the web
// page's tones are IMA ADPCM).
bool SdlAudio::Decode(const std::string& path, std::vector<std::uint8_t>& bytes,
                      std::string& error) {
  TruncateAtFactChunk();
  SDL_AudioSpec spec{};
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &spec, &buffer, &length)) {
    error = SDL_GetError();
    return false;
  }
  SDL_AudioCVT cvt;
  const int needed = SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, kVoiceFormat,
                                       kVoiceChannels, kVoiceRate);
  if (needed < 0) {
    error = SDL_GetError();
    SDL_FreeWAV(buffer);
    return false;
  }
  if (needed == 0) {
    bytes.assign(buffer, buffer + length);
  } else {
    bytes.resize(static_cast<std::size_t>(length) * cvt.len_mult);
    std::copy_n(buffer, length, bytes.data());
    cvt.buf = bytes.data();
    cvt.len = static_cast<int>(length);
    SDL_ConvertAudio(&cvt);
    bytes.resize(static_cast<std::size_t>(cvt.len_cvt));
  }
  SDL_FreeWAV(buffer);
  bytes.resize(bytes.size() / kVoiceBytesPerFrame * kVoiceBytesPerFrame);
  return true;
}

// Shared with the thread that opens the device and, through the device's callback, with SDL's
// audio thread; `mutex` guards the voices.
struct SdlAudio::State {
  std::mutex mutex;
  std::vector<Voice> voices;
  int lastVoice = 0;
  SDL_AudioDeviceID device = 0;
  bool failed = false;  // no driver opened, not even the dummy one
  // Clips played before OpenDevice: SDL may not have started yet (natively it starts on the
  // window's thread), so they are decoded when the device opens.
  bool opening = false;
  std::vector<std::pair<std::string, std::shared_ptr<Samples>>> undecoded;
#ifdef __EMSCRIPTEN__
  bool worklet = false;  // the page's own AudioWorklet plays, fed by Pump
  std::vector<std::int16_t> chunk;
#else
  std::thread opener;
#endif

  // Before OpenDevice, keeps the clip to decode then; false: decode it now.
  bool Defer(const std::string& path, const std::shared_ptr<Samples>& samples) {
    std::lock_guard lock(mutex);
    if (opening) return false;
    undecoded.emplace_back(path, samples);
    return true;
  }

  // Once `opening` is set nothing else touches `undecoded`. A clip that does not decode plays as
  // silence.
  void DecodePlayed(void (*warn)(const std::string&)) {
    for (auto& [path, samples] : undecoded) {
      if (std::string error; !Decode(path, samples->bytes, error)) warn(CannotDecode(path, error));
    }
    undecoded.clear();
  }

  static void Mix(void* userdata, Uint8* stream, int length) {
    auto& s = *static_cast<State*>(userdata);
    std::lock_guard lock(s.mutex);
    MixVoices(s.voices, stream, static_cast<std::size_t>(length));
  }

  SDL_AudioDeviceID TryOpen() {
    SDL_AudioSpec want{}, have{};
    want.freq = kVoiceRate;
    want.format = kVoiceFormat;
    want.channels = kVoiceChannels;
    want.samples = 512;
    want.callback = &State::Mix;
    want.userdata = this;
    return SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  }

  // The audio subsystem is started with SDL_AudioInit rather than SDL_InitSubSystem: it is then
  // not counted as started, so SDL_Quit leaves the device alone and the app's exit never waits
  // for the audio thread (or the sound card's hot-plug thread) to wind down.
  void Open() {
    SilenceAlsaErrors();
    SDL_AudioDeviceID id = SDL_AudioInit(nullptr) == 0 ? TryOpen() : 0;
    if (!id) {
      WarnFromAnyThread(std::string("audio: no sound device (") + SDL_GetError() +
                        "); playing into SDL's dummy driver");
      SDL_AudioQuit();
      id = SDL_AudioInit("dummy") == 0 ? TryOpen() : 0;
    }
    if (!id) {
      WarnFromAnyThread(std::string("audio: not even the dummy driver opens (") + SDL_GetError() +
                        "); the app stays silent");
      SDL_AudioQuit();
    }
    {
      std::lock_guard lock(mutex);
      device = id;
      failed = !id;
    }
    // Not under `mutex`: SDL holds its device lock while it calls Mix, which takes `mutex`.
    if (id) SDL_PauseAudioDevice(id, 0);
  }
};

SdlAudio::SdlAudio() : state_(std::make_unique<State>()) {}

void SdlAudio::OpenDevice() {
  State& s = *state_;
  {
    std::lock_guard lock(s.mutex);
    if (s.opening) return;
    TruncateAtFactChunk();
    s.opening = true;
  }
#ifndef __EMSCRIPTEN__
  // Finding no sound card takes SDL a tenth of a second: the window's first frame does not wait
  // for it. Sounds played meanwhile start once the device is there.
  s.opener = std::thread([&s] {
    s.DecodePlayed(WarnFromAnyThread);
    s.Open();
  });
#else
  s.DecodePlayed([](const std::string& message) { LogWarning(message); });
  if (web::StartWorkletSound(kVoiceRate))
    s.worklet = true;
  else
    s.Open();
#endif
}

#ifdef __EMSCRIPTEN__
void SdlAudio::Pump() {
  State& s = *state_;
  if (!s.worklet) return;
  const int wanted = web::WorkletSamplesWanted();
  if (wanted < 0) {
    s.worklet = false;
    s.Open();
    return;
  }
  if (wanted == 0) return;
  s.chunk.resize(static_cast<std::size_t>(wanted));
  std::lock_guard lock(s.mutex);
  MixVoices(s.voices, reinterpret_cast<std::uint8_t*>(s.chunk.data()),
            s.chunk.size() * kVoiceBytesPerFrame);
  web::PostToWorklet(s.chunk.data(), wanted);
}
#endif

SdlAudio::~SdlAudio() {
  State& s = *state_;
#ifdef __EMSCRIPTEN__
  if (s.worklet) web::StopWorkletSound();
#else
  if (s.opener.joinable()) s.opener.join();
#endif
  // Paused, the device never calls back again: the voices can go, the device stays open until
  // the process ends (closing it would wait for SDL's audio thread).
  if (s.device) SDL_PauseAudioDevice(s.device, 1);
  std::lock_guard lock(s.mutex);
  s.voices.clear();
}

int SdlAudio::Play(AudioClip& clip, bool loop, float volume) {
  State& s = *state_;
  {
    std::lock_guard lock(s.mutex);
    if (s.failed) return 0;
    if (s.voices.size() >= kVoices) return 0;  // every voice busy: the sound is dropped
  }
  if (!clip.backendData) {
    auto samples = std::make_shared<Samples>();
    if (std::string error;
        !s.Defer(clip.Path(), samples) && !Decode(clip.Path(), samples->bytes, error)) {
      LogWarning(CannotDecode(clip.Path(), error));
      return 0;
    }
    clip.backendData = samples;
  }
  Voice voice;
  voice.samples = std::static_pointer_cast<const Samples>(clip.backendData);
  voice.loop = loop;
  voice.volume = static_cast<int>(SDL_clamp(volume, 0.0f, 1.0f) * SDL_MIX_MAXVOLUME);
  std::lock_guard lock(s.mutex);
  voice.id = ++s.lastVoice;
  s.voices.push_back(std::move(voice));
  return s.lastVoice;
}

void SdlAudio::Stop(int voice) {
  if (voice <= 0) return;
  std::lock_guard lock(state_->mutex);
  std::erase_if(state_->voices, [voice](const Voice& v) { return v.id == voice; });
}

}  // namespace engine
