#pragma once
// The window backend: SDL2 for the window, events, GL context and sound; GlRenderer draws.
//
// Implements: a resizable portrait window with the app's icon (540x960 to start, or the largest
// portrait size a smaller screen has room for, WindowFit.h; the layout scales to fit, keeping its
// aspect, with the objects that bleed filling the rest), a GL ES 2.0 context or else GL 2.1, mouse
// and touch taps on buttons and toggles, slider and list drags, the wheel on lists (PointerInput),
// Escape as the back key, Tab, Enter, Space and the arrows for the keyboard focus (KeyboardFocus),
// frame pacing (swap interval when the driver allows it, else a sleeping limiter at the target
// rate), pause while minimised or hidden, quit on closing the window, the system language
// (SDL_GetPreferredLocales), opening web, mail and file addresses (no market: links, CanOpenURL),
// the clipboard, pictures drawn offscreen and saved in the user's pictures folder
// (PicturesFolder.h), the device clock (CLOCK_BOOTTIME), sound (SdlAudio), and the scenario host
// with a "screenshot FILE.png" and "window W H" commands. Not yet: text input, gamepads, several
// windows.
//
// As a web page (Emscripten) it is the same backend on SDL's web port: the canvas is the window,
// the page's animation frames pace it (WebPage.h), the device clock is the wall clock, links open
// in a new tab and sharing (a text or a picture file) uses the Web Share API where the browser
// has it, a picture otherwise downloaded.

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/scenario/ScenarioHost.h"

namespace engine {

class Object;
class Scene;
class ScenarioRunner;

class SdlBackend final : public Platform, public ScenarioHost {
 public:
  struct Options {
    std::string language;  // two-letter code; empty: the system's preferred locale
    std::string title = "Velmora";
  };

  // Installs a fresh context of its own for as long as it lives.
  SdlBackend(Options options, std::ostream& out);
  ~SdlBackend() override;
  SdlBackend(const SdlBackend&) = delete;
  SdlBackend& operator=(const SdlBackend&) = delete;

  // Opens the window, the GL context and the sound device; installs itself as the platform and
  // the audio device, so the app starts after it (on this thread, as all scene code runs). On
  // failure returns false with a message that says what is missing.
  bool Open(std::string& error);

  // One frame at the real pace: events, Scene::Update, draw and present, Scene::EndOfFrame, then
  // the limiter. While the window is minimised it waits for it to come back (or to close).
  void RunFrame(Scene& scene) override;
  // The device clock moves on by `seconds` (as if the phone slept); no frame runs.
  void Sleep(double seconds) override;
  int Fps() const override;
  bool QuitRequested() const override;
  void Print(std::string_view line) override;
  // The pointer the mouse and touch drive; scenario taps press it too.
  PointerInput* Pointer() override;

  // The video driver and the GL renderer, for logs and benchmarks ("offscreen, llvmpipe ...").
  std::string GraphicsDescription() const;

  // Adds "screenshot FILE.png" (saves the frame just presented) and "window W H" (resizes the
  // window, to see the layout on another aspect).
  void AddScenarioCommands(ScenarioRunner& runner);
  // Draws the frame just presented again and writes it as PNG; false with a message.
  bool SaveScreenshot(const std::string& path, std::string& error);
  // Gives the window a new size in pixels; false with a message.
  bool Resize(int width, int height, std::string& error);
  // Brings the window back from the task bar and to the front.
  void Raise();

  // Platform
  void SetFramePacing(int vSyncCount, int targetFrameRate) override;
  std::string SystemLanguage() override;
  void OpenURL(std::string_view url) override;
  // Web pages, mail and files: what a desktop's opener (xdg-open) and a browser take.
  bool CanOpenURL(std::string_view url) override;
  void SetClipboardText(std::string_view text) override;
  bool DrawPicture(Object& root, int width, int height, Pixels& out, std::string& error) override;
  Kept KeepPicture(std::string_view png, std::string_view fileName, std::string& where,
                   std::string& error) override;
  // Prints the line, as the scenario's lines are.
  void Announce(std::string_view line) override { Print(line); }
#ifdef __EMSCRIPTEN__
  bool ShowShareSheet(std::string_view subject, std::string_view body,
                      std::string_view title) override;
  std::string PageAddress() override;
#endif
  void RequestQuit() override;
  std::int64_t ElapsedRealtimeMs() override;
#ifdef __EMSCRIPTEN__
  bool PrefersReducedMotion() override;
  // The browser's own way of writing a date and a time in the page's language.
  std::string LocalDateTime(std::int64_t unixSeconds) override;
#endif

 private:
  struct State;
  void PollEvents(Scene& scene);
  void Present(Scene& scene);
  void Pace();

  std::unique_ptr<State> state_;
};

}  // namespace engine
