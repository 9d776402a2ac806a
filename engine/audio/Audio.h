#pragma once
// The audio device the backend installs: the headless backend reports each sound, the window
// backend mixes them. Without a device, playing does nothing.

namespace engine {

class AudioClip;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Returns a voice id for Stop; 0 when nothing plays.
  virtual int Play(AudioClip& clip, bool loop, float volume) = 0;
  virtual void Stop(int voice) = 0;
};

struct Audio {
  static void SetDevice(AudioDevice* device);
  static int Play(AudioClip& clip, bool loop, float volume);
  static void Stop(int voice);
  // The user's two switches: music and every other sound. A player of a switched-off kind stays
  // silent when asked to play (a one-shot copy still removes itself after its clip's length).
  static void SetMusicOn(bool on);
  static void SetEffectsOn(bool on);
  static bool IsOn(bool music);
};

}  // namespace engine
