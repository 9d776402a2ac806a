#pragma once
// Application services: what the app asks of the platform beyond the screen. A backend installs
// its Platform at start-up; Application forwards to it.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class Object;
struct Pixels;

class Platform {
 public:
  virtual ~Platform() = default;
  virtual void SetFramePacing(int vSyncCount, int targetFrameRate) = 0;
  // Two-letter code of the device's language ("tr", "en", ...); empty when unknown.
  virtual std::string SystemLanguage() = 0;
  virtual void OpenURL(std::string_view url) = 0;
  // Whether something here takes an address of that scheme: a desktop or a browser has no app
  // store behind Android's market: links. By default every address is taken (a phone, and the
  // headless backend, which stands for one and prints what it is given).
  virtual bool CanOpenURL(std::string_view /*url*/) { return true; }
  // Puts a text on the system clipboard; a platform without one ignores it. Once the text is
  // there (a browser's copy completes later), the platform raises Application::OnTextCopied.
  virtual void SetClipboardText(std::string_view /*text*/) {}
  // Shows the platform's own share sheet for a text message; false when it has none.
  virtual bool ShowShareSheet(std::string_view /*subject*/, std::string_view /*body*/,
                              std::string_view /*title*/) {
    return false;
  }
  // Draws `root` and what lies beneath it (live, the layout's screen filling the picture) into a
  // `width` x `height` picture offscreen with the screen's renderer; false with `error` where
  // there is none.
  virtual bool DrawPicture(Object& /*root*/, int /*width*/, int /*height*/, Pixels& /*out*/,
                           std::string& error) {
    error = "this platform draws nothing";
    return false;
  }
  // What KeepPicture did with a picture file.
  enum class Kept { Saved, Handed, Failed };
  // Gives a PNG file to the user. A desktop saves it as a new file named `fileName` (or with a
  // number before its extension when that is taken) in the user's pictures folder: Saved, `where`
  // its path. A browser shares or downloads it: Handed, `where` its name. Failed: `error` says
  // why, and `where` may say where it would have gone.
  virtual Kept KeepPicture(std::string_view /*png*/, std::string_view /*fileName*/,
                           std::string& /*where*/, std::string& error) {
    error = "this platform keeps no files";
    return Kept::Failed;
  }
  // A line for whoever watches the run (a scenario's output); nothing where nobody does.
  virtual void Announce(std::string_view /*line*/) {}
  // The address the app itself is reached at (a web page's, without its query); empty where the
  // app is installed rather than visited.
  virtual std::string PageAddress() { return {}; }
  // Asks the backend to run the quit steps at the end of this frame and stop.
  virtual void RequestQuit() = 0;
  // Milliseconds since the device started, counting time asleep.
  virtual std::int64_t ElapsedRealtimeMs() = 0;
  // Whether the system asks apps for less motion (a browser's prefers-reduced-motion).
  virtual bool PrefersReducedMotion() { return false; }
  // The device's wall clock: seconds since 1970, UTC. By default the system's clock.
  virtual std::int64_t WallClockSeconds();
  // A moment of the wall clock as the device's locale writes a date and a time of day, in the
  // local time zone. By default from the environment's LC_TIME (strftime's %x, and the hour and
  // minute in the locale's 12- or 24-hour manner).
  virtual std::string LocalDateTime(std::int64_t unixSeconds);
};

struct Application {
  static void SetPlatform(Platform* platform);
  static Platform* GetPlatform();

  static void SetVSyncCount(int count);
  static void SetTargetFrameRate(int fps);
  static int VSyncCount();
  static int TargetFrameRate();
  // The version string of the build.
  static std::string_view Version();
  // The device's language as a lower-case code ("en" for "EN", "en-US" or "en_GB.UTF-8").
  static std::string SystemLanguage();
  // The language of a tag in its usual spellings: the leading letters, lower-cased, when a region,
  // an encoding or nothing follows them; otherwise the whole tag, lower-cased (no language we
  // know).
  static std::string LanguageCode(std::string_view tag);
  static void OpenURL(std::string_view url);
  static bool CanOpenURL(std::string_view url);
  static std::string PageAddress();
  // A text has reached the clipboard: only then may the app say "Copied".
  static inline Event<> OnTextCopied;
  static void Quit();
  // Less motion, the user's choice or the system's: decoration stands still (drifting sparks, a
  // sweeping shine, tilted prompts); what tells time (a countdown, a fade) keeps its pace.
  static bool ReduceMotion();
  static void SetReduceMotion(bool reduce);
  static bool SystemPrefersReducedMotion();
  // The language the app shows now, as a code ("tr", "en"; empty: unknown), for what the platform
  // says about the screen (a web page's lang).
  static std::string DisplayLanguage();
  static void SetDisplayLanguage(std::string_view code);
};

}  // namespace engine
