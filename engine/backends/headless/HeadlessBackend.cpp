/*
 * Drives scenes on a clock that is counted, not measured: RunFrame raises the frame count, and
 * game time, wall clock and device clock are computed from it, the last two also adding the
 * seconds given to Sleep. Sounds and platform requests such as links, sharing and quitting go
 * through Print, which stamps each line with the game time.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Input.h"
#include "engine/core/PicturesFolder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

HeadlessBackend::HeadlessBackend(Options options, std::ostream& out)
    : options_(std::move(options)), out_(out) {
  // The qualified call runs the base class's clock; this class's override would add to the still
  // negative start.
  if (options_.wallClockStart < 0) options_.wallClockStart = Platform::WallClockSeconds();
  context_.Install();
  context_.platform = this;
  context_.audio = this;
  Screen::window = Screen::size;
  // Each run starts with both switches on until the app applies the user's choice.
  Audio::SetMusicOn(true);
  Audio::SetEffectsOn(true);
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::RunFrame(Scene& scene) {
  // Counted before the time is read, so at 60 fps the first frame runs at 1/60 s, not at zero.
  ++frames_;
  const double now = GameTime();
  Time::BeginFrame(frames_, now, now);
  Input::BeginFrame();
  scene.Update();
  scene.EndOfFrame();
}

void HeadlessBackend::Sleep(double seconds) {
  sleptSeconds_ += seconds;
}

std::int64_t HeadlessBackend::WallClockSeconds() {
  // Floored after adding: 1.5 s of frames and 0.6 s slept count as 2 seconds, where flooring each
  // would give 1.
  return options_.wallClockStart +
         static_cast<std::int64_t>(std::floor(GameTime() + sleptSeconds_));
}

void HeadlessBackend::Print(std::string_view line) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "t=%.3f ", GameTime());
  out_ << stamp << line << '\n';
  out_.flush();
}

void HeadlessBackend::SetFramePacing(int, int) {}

void HeadlessBackend::OpenURL(std::string_view url) {
  Print("open-url " + std::string(url));
}

bool HeadlessBackend::ShowShareSheet(std::string_view subject, std::string_view body,
                                     std::string_view title) {
  Print("share " + std::string(subject) + "|" + std::string(body) + "|" + std::string(title));
  return options_.shareSheet;
}

void HeadlessBackend::SetClipboardText(std::string_view text) {
  Print("copy " + std::string(text));
  Application::OnTextCopied.Invoke();
}

Platform::Kept HeadlessBackend::KeepPicture(std::string_view, std::string_view fileName,
                                            std::string& where, std::string& error) {
  const std::string folder = PicturesFolder();
  if (!folder.empty()) where = folder + "/" + FreeFileName(folder, fileName);
  error = "the headless backend draws no pictures: nothing written";
  return Kept::Failed;
}

void HeadlessBackend::RequestQuit() {
  Print("quit");
  quitRequested_ = true;
}

std::int64_t HeadlessBackend::ElapsedRealtimeMs() {
  // The runner bounds what a scenario sleeps and runs, and the command line the start; a clock
  // set up past them by a caller stops at the largest reading rather than wrapping round.
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  const double ms = std::floor((GameTime() + sleptSeconds_) * 1000.0);
  // Written negated so that NaN fails too; the bound keeps the cast below in range. 90 frames at
  // 60 fps plus 2 s slept give 3500 ms.
  if (!(ms >= 0 && ms < 0x1p62)) return kMax;
  std::int64_t now = 0;
  if (__builtin_add_overflow(options_.deviceClockMs, static_cast<std::int64_t>(ms), &now))
    return kMax;
  return now;
}

int HeadlessBackend::Play(AudioClip& clip, bool, float) {
  Print("sound " + clip.Name());
  // Incremented first, so ids start at 1 and 0 keeps meaning that nothing plays.
  return ++lastVoice_;
}

}  // namespace engine
