// The SDL backend's run: opening, the frames and their pacing, and what the platform offers
// the app (links, the clipboard, pictures, the page's loop on the web).
#include "engine/backends/sdl/SdlBackend.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/eventloop.h>

#include "engine/backends/sdl/WebMirror.h"
#include "engine/backends/sdl/WebPage.h"
#else
#include <time.h>  // clock_gettime(CLOCK_BOOTTIME)
#ifdef __GLIBC__
#include <malloc.h>
#endif
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>  // the limiter's sleep

#include "engine/audio/Audio.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/SdlBackendState.h"
#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PicturesFolder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Url.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageFile.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// A long stall (a debugger, a dragged window) must not make the app's timers jump.
constexpr double kMaxFrameSeconds = 0.1;

#ifndef __EMSCRIPTEN__
// The window's icon from the assets; a window without one is no failure. (A page has no window
// icon: its manifest names the icons.)
void SetIcon(SDL_Window* window) {
  Pixels icon;
  std::string error;
  if (!LoadImageFile(Assets::Path("images/icon.png"), icon, error)) {
    LogWarning("window icon: " + error);
    return;
  }
  if (SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
          icon.rgba.data(), icon.width, icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32)) {
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
  }
}
#endif

// How glibc places big blocks. Pictures, glyph textures and the buffers that fill them are freed
// soon after they are made: mapped apart (past 128 KiB), they go back to the system then; by
// default glibc raises that threshold as such blocks are freed and keeps the later ones in its
// heap, resident (about 7 MiB here). Until the first frame is shown, though, the GL driver makes
// and frees blocks of some hundred KiB in turns (the context, the first draws): mapped apart each
// would be faulted in anew, some 5 ms of the start. So they stay in the heap until then, and what
// the start left free there goes back to the system after.
void KeepBigBlocksInTheHeap(bool keep) {
#ifdef __GLIBC__
  mallopt(M_MMAP_THRESHOLD, keep ? 1 << 20 : 128 << 10);
  if (!keep) malloc_trim(0);
#else
  (void)keep;
#endif
}

}  // namespace

SdlBackend::SdlBackend(Options options, std::ostream& out) : state_(std::make_unique<State>()) {
  state_->options = std::move(options);
  state_->out = &out;
  state_->services.Install();
}

SdlBackend::~SdlBackend() {
  State& s = *state_;
  if (Application::GetPlatform() == this) Application::SetPlatform(nullptr);
  Audio::SetDevice(nullptr);
#ifdef __EMSCRIPTEN__
  if (s.audioOpener) emscripten_clear_timeout(s.audioOpener);
#endif
  s.audio.reset();
  s.renderer.reset();
  if (s.context) SDL_GL_DeleteContext(s.context);
  if (s.window) SDL_DestroyWindow(s.window);
  if (s.sdlStarted) SDL_Quit();
}

bool SdlBackend::Open(std::string& error) {
  State& s = *state_;
  KeepBigBlocksInTheHeap(true);
  // The sound device opens on a thread of its own once SDL has started.
  s.audio = std::make_unique<SdlAudio>();
  error = s.StartSdl();
  if (!error.empty()) return false;
  Application::SetPlatform(this);
  Audio::SetDevice(s.audio.get());
  error = s.OpenWindow();
  if (!error.empty()) return false;
#ifndef __EMSCRIPTEN__
  SetIcon(s.window);
#endif
  s.vSyncCount = Application::VSyncCount();
  s.targetFrameRate = Application::TargetFrameRate();
  const char* driver = SDL_GetCurrentVideoDriver();
  s.swapDrawsNothing = driver && SDL_strcmp(driver, "offscreen") == 0;
  s.lastFrame = s.nextDeadline = Clock::now();
  return true;
}

void SdlBackend::PollEvents(Scene& scene) {
  State& s = *state_;
  SDL_Event event;
  while (SDL_PollEvent(&event)) s.Handle(event, scene);
#ifndef __EMSCRIPTEN__
  // A minimised app does nothing until it is back, as on a phone. (A hidden browser tab gets no
  // animation frames, which stops it the same way.)
  while (s.paused && !s.quitRequested && SDL_WaitEvent(&event)) s.Handle(event, scene);
#endif
}

void SdlBackend::RunFrame(Scene& scene) {
  State& s = *state_;
  const Clock::time_point now = Clock::now();
  const double delta =
      std::clamp(std::chrono::duration<double>(now - s.lastFrame).count(), 0.0, kMaxFrameSeconds);
  s.lastFrame = now;
  ++s.frames;
  // The first frame is at time zero; each later one adds the real time since the last.
  if (s.frames > 1) s.gameTime += delta;
  Time::BeginFrame(s.frames, s.gameTime, s.gameTime);
  s.MeasureWindow();
  PollEvents(scene);
#ifdef __EMSCRIPTEN__
  web::RunMirrorTaps(scene, s.pointer);
#endif
  Input::BeginFrame();
  scene.Update();
  Present(scene);
#ifdef __EMSCRIPTEN__
  s.audio->Pump();
  // The second frame runs in the browser's first rendering after the first one was drawn: a
  // task of its own from here comes after that is on the screen, and does not hold it back.
  if (s.frames == 2)
    s.audioOpener = emscripten_set_timeout(
        [](void* audio) { static_cast<SdlAudio*>(audio)->OpenDevice(); }, 0, s.audio.get());
#endif
  scene.EndOfFrame();
#ifdef __EMSCRIPTEN__
  web::UpdateMirror(scene);
#endif
  Pace();
}

void SdlBackend::Present(Scene& scene) {
  State& s = *state_;
  if (s.frames == 2) KeepBigBlocksInTheHeap(false);
  s.drawList.Build(scene);
  s.renderer->Render(s.drawList, s.DrawableViewport(), static_cast<float>(s.gameTime));
  if (s.pacingChanged) {
    s.ApplySwapInterval();
    s.pacingChanged = false;
  }
  SDL_GL_SwapWindow(s.window);
  if (s.swapDrawsNothing) s.renderer->Flush();
}

void SdlBackend::Pace() {
#ifndef __EMSCRIPTEN__  // a page's frames are its animation frames, at the display's rate
  State& s = *state_;
  int fps = s.targetFrameRate;
  if (fps <= 0) {
    if (s.vSyncWorks) return;  // the swap waits for the display
    fps = 60;
  }
  const auto period =
      std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
  s.nextDeadline += period;
  const Clock::time_point now = Clock::now();
  // After a slow frame start afresh instead of rushing frames to catch up.
  if (s.nextDeadline < now - period) s.nextDeadline = now;
  std::this_thread::sleep_until(s.nextDeadline);
#endif
}

void SdlBackend::Sleep(double seconds) {
  state_->sleptMs += seconds * 1000.0;
}

int SdlBackend::Fps() const {
  return state_->targetFrameRate > 0 ? state_->targetFrameRate : 60;
}

bool SdlBackend::QuitRequested() const {
  return state_->quitRequested;
}

void SdlBackend::Print(std::string_view line) {
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "t=%.3f ", state_->gameTime);
  *state_->out << stamp << line << '\n';
  state_->out->flush();
}

void SdlBackend::Raise() {
  if (SDL_Window* window = state_->window) {
    SDL_RestoreWindow(window);
    SDL_RaiseWindow(window);
  }
}

PointerInput* SdlBackend::Pointer() {
  return &state_->pointer;
}

std::string SdlBackend::GraphicsDescription() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return std::string(driver ? driver : "no video") + ", " +
         (state_->renderer ? state_->renderer->Description() : "no GL");
}

bool SdlBackend::SaveScreenshot(const std::string& path, std::string& error) {
  State& s = *state_;
  // Nothing has changed since the frame was presented: drawing its list again gives its pixels,
  // which the swapped-out back buffer no longer holds.
  const GlRenderer::Viewport v = s.DrawableViewport();
  s.renderer->Render(s.drawList, v, static_cast<float>(s.gameTime));
  return SavePng(path, s.renderer->ReadPixels(v.drawableWidth, v.drawableHeight), error);
}

void SdlBackend::AddScenarioCommands(ScenarioRunner& runner) {
  runner.AddCommand("screenshot", 1, 1, false, [this](const ScenarioRunner::Args& a) {
    std::string error;
    if (!SaveScreenshot(a[0], error)) throw ScenarioError(error);
    Print("screenshot " + a[0]);
  });
  runner.AddCommand("window", 2, 2, false, [this](const ScenarioRunner::Args& a) {
    int size[2];
    for (int i = 0; i < 2; ++i) {
      std::size_t used = 0;
      try {
        size[i] = std::stoi(a[i], &used);
      } catch (const std::exception&) {
        used = 0;
      }
      if (used != a[i].size() || size[i] < 64 || size[i] > 8192)
        throw ScenarioError("window takes a width and a height in pixels, 64 to 8192");
    }
    std::string error;
    if (!Resize(size[0], size[1], error)) throw ScenarioError(error);
    Print("window " + a[0] + "x" + a[1]);
  });
}

bool SdlBackend::Resize(int width, int height, std::string& error) {
  State& s = *state_;
  SDL_SetWindowSize(s.window, width, height);
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!driver || SDL_strcmp(driver, "offscreen") != 0) return true;
  // The offscreen driver keeps the surface it made with the window: a window of the new size
  // takes over the GL context.
  SDL_Window* resized =
      SDL_CreateWindow(s.options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                       width, height, SDL_GetWindowFlags(s.window));
  if (!resized || SDL_GL_MakeCurrent(resized, s.context) != 0) {
    error = std::string("cannot resize the offscreen window: ") + SDL_GetError();
    if (resized) SDL_DestroyWindow(resized);
    SDL_GL_MakeCurrent(s.window, s.context);
    return false;
  }
  SDL_DestroyWindow(s.window);
  s.window = resized;
  return true;
}

void SdlBackend::SetFramePacing(int vSyncCount, int targetFrameRate) {
  state_->vSyncCount = vSyncCount;
  state_->targetFrameRate = targetFrameRate;
  state_->pacingChanged = true;
}

std::string SdlBackend::SystemLanguage() {
  if (!state_->options.language.empty()) return state_->options.language;
  std::string language;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    if (locales[0].language && SDL_strlen(locales[0].language) >= 2)
      language = {static_cast<char>(SDL_tolower(locales[0].language[0])),
                  static_cast<char>(SDL_tolower(locales[0].language[1]))};
    SDL_free(locales);
  }
  return language;
}

void SdlBackend::OpenURL(std::string_view url) {
#ifdef __EMSCRIPTEN__
  web::OpenUrl(url);
#else
  if (SDL_OpenURL(std::string(url).c_str()) != 0)
    LogWarning("cannot open " + std::string(url) + ": " + SDL_GetError());
#endif
}

bool SdlBackend::CanOpenURL(std::string_view url) {
  const std::string scheme = UrlScheme(url);
  return scheme == "https" || scheme == "http" || scheme == "mailto" || scheme == "file";
}

#ifdef __EMSCRIPTEN__
bool SdlBackend::ShowShareSheet(std::string_view subject, std::string_view body,
                                std::string_view title) {
  return web::Share(subject, body, title);
}

std::string SdlBackend::PageAddress() {
  return web::PageAddress();
}
#endif

bool SdlBackend::DrawPicture(Object& root, int width, int height, Pixels& out, std::string& error) {
  State& s = *state_;
  // The picture shows the layout's screen alone, whatever the window's aspect adds around it.
  const Vec2 window = Screen::window;
  Screen::window = Screen::size;
  DrawList list;
  list.Build(root);
  const bool drawn =
      s.renderer->DrawPicture(list, width, height, static_cast<float>(s.gameTime), out);
  Screen::window = window;
  if (!drawn)
    error = "the GL (" + s.renderer->Description() + ") cannot draw a " + std::to_string(width) +
            "x" + std::to_string(height) + " picture offscreen";
  return drawn;
}

Platform::Kept SdlBackend::KeepPicture(std::string_view png, std::string_view fileName,
                                       std::string& where, std::string& error) {
#ifdef __EMSCRIPTEN__
  (void)error;
  web::SharePicture(png, fileName);
  where = fileName;
  return Kept::Handed;
#else
  const std::string folder = PicturesFolder();
  if (folder.empty()) {
    error = "no home folder (HOME is not set) to keep " + std::string(fileName) + " in";
    return Kept::Failed;
  }
  where = WriteUnderFreeName(folder, fileName, png, error);
  return where.empty() ? Kept::Failed : Kept::Saved;
#endif
}

void SdlBackend::SetClipboardText(std::string_view text) {
#ifdef __EMSCRIPTEN__
  web::CopyToClipboard(text);
#else
  if (SDL_SetClipboardText(std::string(text).c_str()) != 0)
    LogWarning(std::string("cannot copy to the clipboard: ") + SDL_GetError());
  else
    Application::OnTextCopied.Invoke();
#endif
}

#ifdef __EMSCRIPTEN__
bool SdlBackend::PrefersReducedMotion() {
  return web::PrefersReducedMotion();
}

std::string SdlBackend::LocalDateTime(std::int64_t unixSeconds) {
  return web::LocalDateTime(unixSeconds);
}
#endif

void SdlBackend::RequestQuit() {
  state_->quitRequested = true;
}

std::int64_t SdlBackend::ElapsedRealtimeMs() {
#ifdef __EMSCRIPTEN__
  const std::int64_t now = web::WallClockMs();
#else
  timespec ts{};
  clock_gettime(CLOCK_BOOTTIME, &ts);
  const std::int64_t now = static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1'000'000;
#endif
  return now + static_cast<std::int64_t>(state_->sleptMs);
}

}  // namespace engine
