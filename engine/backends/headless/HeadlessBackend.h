#pragma once
// The headless backend: the same app and layout on a virtual clock, with every platform side
// effect printed as a line ("t=2.500 sound Click"). Nothing is drawn and nothing is heard.
//
// Implements: a virtual frame clock (frames / fps, exact), a virtual device clock (milliseconds
// since boot, advancing with frames and with Sleep) and a wall clock moving with it, system
// language, URL opening, the share sheet (printed), quitting, sounds, the log. Not: drawing, real
// input, real audio, the clipboard, frame pacing (the settings are accepted; the virtual clock
// never waits). With no renderer it draws no pictures (Platform::DrawPicture fails) and so writes
// no picture file: KeepPicture fails, saying where a window would have saved it.

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Context.h"
#include "engine/scenario/ScenarioHost.h"

namespace engine {

class Scene;

class HeadlessBackend final : public Platform, public AudioDevice, public ScenarioHost {
 public:
  struct Options {
    int fps = 60;
    std::int64_t deviceClockMs = 3'600'000;
    std::string language;  // two-letter code reported as the device's language
    // The wall clock at the start, seconds since 1970 (default: the system's clock then).
    std::int64_t wallClockStart = -1;
    // A phone's share sheet; without it a share is copied (as on the desktop), printed as
    // "copy TEXT".
    bool shareSheet = true;
  };

  // Installs a fresh context of its own for as long as it lives, with itself as the platform and
  // the audio device.
  HeadlessBackend(Options options, std::ostream& out);
  ~HeadlessBackend() override;
  HeadlessBackend(const HeadlessBackend&) = delete;
  HeadlessBackend& operator=(const HeadlessBackend&) = delete;

  Context& GetContext() { return context_; }

  // Runs one frame of the virtual clock on `scene`.
  void RunFrame(Scene& scene) override;
  // The device clock moves on by `seconds` while no frame runs (the phone asleep).
  void Sleep(double seconds) override;
  std::uint64_t Frames() const { return frames_; }
  int Fps() const override { return options_.fps; }
  // Game time: whole frames divided by the frame rate.
  double GameTime() const { return static_cast<double>(frames_) / options_.fps; }
  bool QuitRequested() const override { return quitRequested_; }

  // Prints "t=SECONDS line".
  void Print(std::string_view line) override;

  // Platform
  void SetFramePacing(int vSyncCount, int targetFrameRate) override;
  std::string SystemLanguage() override { return options_.language; }
  void OpenURL(std::string_view url) override;
  // Prints "share SUBJECT|BODY|TITLE"; false without a share sheet.
  bool ShowShareSheet(std::string_view subject, std::string_view body,
                      std::string_view title) override;
  // Writes nothing: `where` is the path a window would take now in the pictures folder.
  Kept KeepPicture(std::string_view png, std::string_view fileName, std::string& where,
                   std::string& error) override;
  void Announce(std::string_view line) override { Print(line); }
  // Prints "copy TEXT"; the text is copied at once.
  void SetClipboardText(std::string_view text) override;
  void RequestQuit() override;
  std::int64_t ElapsedRealtimeMs() override;
  // The start's wall clock, moving on with the virtual clock.
  std::int64_t WallClockSeconds() override;

  // AudioDevice
  int Play(AudioClip& clip, bool loop, float volume) override;
  void Stop(int) override {}

 private:
  Context context_;
  Options options_;
  std::ostream& out_;
  std::uint64_t frames_ = 0;
  double sleptSeconds_ = 0;
  bool quitRequested_ = false;
  int lastVoice_ = 0;
};

}  // namespace engine
