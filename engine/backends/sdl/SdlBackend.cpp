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
#include <optional>
#include <string>
#include <thread>  // the limiter's sleep

#include "engine/audio/Audio.h"
#include "engine/backends/sdl/SdlAudio.h"
#include "engine/backends/sdl/WindowFit.h"
#include "engine/core/Assets.h"
#include "engine/core/Context.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/PicturesFolder.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageFile.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scenario/ScenarioRunner.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

// A long stall (a debugger, a dragged window) must not make the app's timers jump.
constexpr double kMaxFrameSeconds = 0.1;

// Pixels per layout unit in a w x h area: the app's screen as large as fits, aspect kept.
float FitScale(int w, int h) {
  return std::max(1e-3f, std::min(w / Screen::size.x, h / Screen::size.y));
}

// The whole w x h area, which shows Screen::window (the app's screen centred in it).
GlRenderer::Viewport FullBleed(int w, int h) {
  GlRenderer::Viewport v;
  v.width = v.drawableWidth = std::max(1, w);
  v.height = v.drawableHeight = std::max(1, h);
  return v;
}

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

// Where the renderer keeps its linked programs between starts: the user's cache folder, where the
// GL driver keeps its own. A page has none: WebGL gives no program binaries.
std::string ProgramFolder() {
#ifndef __EMSCRIPTEN__
  if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg && *xdg == '/')
    return std::string(xdg) + "/velmora/programs";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::string(home) + "/.cache/velmora/programs";
#endif
  return "";
}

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

// The keys the app reads. Escape on the desktop and the back button on a phone are the back key;
// held keys repeat, except the back key, which would leave several panels at once.
std::optional<KeyCode> KeyFor(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return KeyCode::Escape;
    case SDLK_TAB:
      return KeyCode::Tab;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return KeyCode::Return;
    case SDLK_SPACE:
      return KeyCode::Space;
    case SDLK_LEFT:
      return KeyCode::LeftArrow;
    case SDLK_RIGHT:
      return KeyCode::RightArrow;
    case SDLK_UP:
      return KeyCode::UpArrow;
    case SDLK_DOWN:
      return KeyCode::DownArrow;
    default:
      return std::nullopt;
  }
}

void* LoadGl(const char* name) {
  return SDL_GL_GetProcAddress(name);
}

}  // namespace

struct SdlBackend::State {
  Context services;  // first in, last out: everything below is torn down while it is installed
  Options options;
  std::ostream* out = nullptr;
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  bool sdlStarted = false;
  std::unique_ptr<GlRenderer> renderer;
  std::unique_ptr<SdlAudio> audio;
  DrawList drawList;
  PointerInput pointer;

  int vSyncCount = 1;
  int targetFrameRate = -1;
  // The swap interval follows the app's pacing at the next swap, the only call it matters for.
  bool pacingChanged = true;
  bool vSyncWorks = false;
  // The offscreen driver's swap shows nothing and so draws nothing: a software renderer would
  // keep queueing frame after frame (tens of MiB) and draw only when its queue is full.
  bool swapDrawsNothing = false;

  std::uint64_t frames = 0;
  double gameTime = 0;
  Clock::time_point lastFrame;
  Clock::time_point nextDeadline;
  bool paused = false;  // minimised or hidden
  bool quitRequested = false;
  double sleptMs = 0;
#ifdef __EMSCRIPTEN__
  long audioOpener = 0;  // the page's timeout that opens the sound device
#endif

  // SDL's video and (natively) the sound device. Returns what is missing, or "" when both are
  // there.
  std::string StartSdl() {
    // Touch is handled as touch; the mouse events SDL would make from it would tap twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
      return std::string("cannot start SDL video (") + SDL_GetError() +
             "); without a display run with --headless, or with SDL_VIDEODRIVER=offscreen";
    sdlStarted = true;
#ifndef __EMSCRIPTEN__
    // Not before: SDL's start may run a helper (D-Bus's launcher), and a sound server's helper
    // started meanwhile would take over the pipe it answers on, which then never closes.
    audio->OpenDevice();
#endif
    return "";
  }

  // Natively the window opens as large as fits the screen, up to the layout's size (WindowFit.h).
  // The offscreen driver's screen is a made-up 1024x768 with nothing on it to fit, and a page's
  // canvas is fitted by the page: both open at the layout's size.
  WindowRect FirstWindowPlace() const {
    const int w = static_cast<int>(Screen::size.x), h = static_cast<int>(Screen::size.y);
#ifndef __EMSCRIPTEN__
    const char* driver = SDL_GetCurrentVideoDriver();
    SDL_Rect usable;
    if (driver && SDL_strcmp(driver, "offscreen") != 0 &&
        SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0)
      return FitWindow(w, h, {usable.x, usable.y, usable.w, usable.h});
#endif
    return {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h};
  }

  // The window, its GL context and the renderer. Returns what is missing, or "" when all are
  // there.
  std::string OpenWindow() {
    const WindowRect place = FirstWindowPlace();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    bool es = true;
    for (int attempt = 0; attempt < 2 && !context; ++attempt) {
      es = attempt == 0;
      SDL_GL_ResetAttributes();
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                          es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
      SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 1);
      SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
      // Everything is drawn in order, flat: a depth buffer would only take memory (and keep a
      // software renderer off its quicker paths).
      SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
      window = SDL_CreateWindow(options.title.c_str(), place.x, place.y, place.width, place.height,
                                flags);
      if (!window) continue;
      context = SDL_GL_CreateContext(window);
      if (!context) {
        SDL_DestroyWindow(window);
        window = nullptr;
      }
    }
    if (!context)
      return std::string("cannot open a window with GL ES 2.0 or GL 2.1 (") + SDL_GetError() + ")";
    SDL_GL_MakeCurrent(window, context);
    std::string error;
    renderer = GlRenderer::Create(LoadGl, es, error, ProgramFolder());
    return renderer ? "" : error;
  }

  // Window coordinates to the layout's screen space.
  Vec2 ToScreen(float x, float y) const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const float scale = FitScale(w, h);
    return {(x - w / 2.0f) / scale, (h / 2.0f - y) / scale};
  }

  // The window in layout units, for the objects that bleed to its edges.
  void MeasureWindow() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const float scale = FitScale(w, h);
    Screen::window = {std::max(Screen::size.x, w / scale), std::max(Screen::size.y, h / scale)};
  }

  GlRenderer::Viewport DrawableViewport() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window, &w, &h);
    return FullBleed(w, h);
  }

  void ApplySwapInterval() {
#ifdef __EMSCRIPTEN__
    return;  // the page's animation frames pace it
#endif
    // Under Xvfb and on some drivers this fails: then the limiter alone paces frames. The
    // offscreen driver accepts it but never waits, which would leave frames unpaced.
    const char* driver = SDL_GetCurrentVideoDriver();
    vSyncWorks = SDL_GL_SetSwapInterval(vSyncCount > 0 ? 1 : 0) == 0 && vSyncCount > 0 &&
                 !(driver && SDL_strcmp(driver, "offscreen") == 0);
  }

  void Handle(const SDL_Event& e, Scene& scene) {
    switch (e.type) {
      case SDL_QUIT:
        quitRequested = true;
        break;
      case SDL_WINDOWEVENT:
        OnWindowEvent(e.window, scene);
        break;
      case SDL_KEYDOWN:
        if (const auto key = KeyFor(e.key.keysym.sym);
            key && !(e.key.repeat && *key == KeyCode::Escape))
          Input::PressForNextFrame(*key, (e.key.keysym.mod & KMOD_SHIFT) != 0);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION:
        OnMouse(e, scene);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION:
        OnFinger(e.type, e.tfinger, scene);
        break;
      case SDL_MOUSEWHEEL:
        OnWheel(e.wheel, scene);
        break;
    }
  }

  // The list under the mouse moves; a "natural" wheel comes flipped and is turned back here.
  void OnWheel(const SDL_MouseWheelEvent& e, Scene& scene) {
    const float notches = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.preciseY : e.preciseY;
    PointerInput::Wheel(scene, ToScreen(static_cast<float>(e.mouseX), static_cast<float>(e.mouseY)),
                        notches);
  }

  void OnWindowEvent(const SDL_WindowEvent& e, Scene& scene) {
    // A window replaced by a resize still reports its closing.
    if (e.windowID != SDL_GetWindowID(window)) return;
    switch (e.event) {
      case SDL_WINDOWEVENT_MINIMIZED:
      case SDL_WINDOWEVENT_HIDDEN:
        if (!paused) {
          paused = true;
          pointer.Cancel(scene);
          scene.SetPaused(true);
        }
        break;
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_MAXIMIZED:
        if (paused) {
          paused = false;
          scene.SetPaused(false);
        }
        break;
      case SDL_WINDOWEVENT_CLOSE:
        quitRequested = true;
        break;
      case SDL_WINDOWEVENT_LEAVE:
      case SDL_WINDOWEVENT_FOCUS_LOST:
        pointer.Cancel(scene);
        break;
    }
  }

  // The left button; the mouse events SDL makes up from touches are left to OnFinger.
  void OnMouse(const SDL_Event& e, Scene& scene) {
    if (e.type == SDL_MOUSEMOTION) {
      if (e.motion.which != SDL_TOUCH_MOUSEID)
        pointer.Move(scene,
                     ToScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
      return;
    }
    if (e.button.button != SDL_BUTTON_LEFT || e.button.which == SDL_TOUCH_MOUSEID) return;
    const Vec2 p = ToScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
    if (e.type == SDL_MOUSEBUTTONDOWN)
      pointer.Down(scene, p);
    else
      pointer.Up(scene, p);
  }

  // Touch positions come normalised to the window.
  void OnFinger(Uint32 type, const SDL_TouchFingerEvent& e, Scene& scene) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const Vec2 p = ToScreen(e.x * w, e.y * h);
    if (type == SDL_FINGERDOWN)
      pointer.Down(scene, p);
    else if (type == SDL_FINGERUP)
      pointer.Up(scene, p);
    else
      pointer.Move(scene, p);
  }
};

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
  where = WriteNewFile(folder, fileName, png, error);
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
