/*
 * Carries the engine's requests to the browser through small JavaScript functions, each with a C++
 * wrapper that turns string views into terminated strings and results into C++ types. Strings are
 * read from the program's memory before the JavaScript call returns, so the wrappers can pass
 * temporaries. Text coming back is allocated on the program's heap, and the wrapper frees it after
 * copying. Frames and the clipboard's success come back later, as calls from the browser into C++.
 */
#include "engine/backends/sdl/WebPage.h"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>  // emscripten_date_now

#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/Application.h"

namespace engine::web {
namespace {

using FrameCall = int (*)(void*);

// clang-format off
// Through Emscripten's callUserCallback, as its own main loop calls, so that an exit in a frame
// ends the program quietly.
EM_JS(void, RequestAnimationFrames, (FrameCall frame, void* loop), {
  const tick = () => callUserCallback(() => {
    if (dynCall("ii", frame, [loop])) requestAnimationFrame(tick);
  });
  requestAnimationFrame(tick);
});

EM_JS(void, OpenUrlJs, (const char* url), {
  // An address relative to the page (its notices.txt) is a web page too: it opens in a new tab,
  // and the app stays where it is.
  let address;
  try {
    // Resolving first gives a relative address the page's own scheme: notices.txt on an https page
    // becomes an https address and takes the new-tab branch below.
    address = new URL(UTF8ToString(url), document.baseURI).href;
  } catch (error) {
    console.error("velmora: cannot open " + UTF8ToString(url) + ": " + error.message);
    return;
  }
  if (/^https?:/i.test(address))
    window.open(address, "_blank", "noopener,noreferrer");
  else
    window.location.href = address;
});

// Returns 1 once the sheet has been asked for, whatever the user then does with it. An empty
// subject is falsy in JavaScript, so the title takes its place.
EM_JS(int, ShareJs, (const char* subject, const char* body, const char* title), {
  if (!navigator.share) return 0;
  // A dismissed sheet rejects; that is the user's answer, not an error.
  navigator.share({title: UTF8ToString(subject) || UTF8ToString(title), text: UTF8ToString(body)})
      .catch(() => {});
  return 1;
});

// The slice copies the picture out of the program's heap, so the sheet or the download, which
// finish later, don't depend on the caller's buffer. The download's object URL is kept for a
// minute because the click only starts the download.
EM_JS(void, SharePictureJs, (const char* data, int size, const char* name), {
  const fileName = UTF8ToString(name);
  const blob = new Blob([HEAPU8.slice(data, data + size)], {type: "image/png"});
  const download = () => {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = fileName;
    document.body.appendChild(link);
    link.click();
    link.remove();
    setTimeout(() => URL.revokeObjectURL(link.href), 60000);
  };
  let file = null;
  try {
    file = new File([blob], fileName, {type: "image/png"});
  } catch (e) {
  }
  if (file && navigator.canShare && navigator.share && navigator.canShare({files: [file]})) {
    // A dismissed sheet rejects with AbortError: the user's answer. Any other refusal (no
    // gesture left, a policy) falls back to the download.
    navigator.share({files: [file], title: fileName}).catch((e) => {
      if (!e || e.name !== "AbortError") download();
    });
  } else {
    download();
  }
});

EM_JS(void, SetPageStateJs, (const char* name, const char* value), {
  document.documentElement.dataset[UTF8ToString(name)] = UTF8ToString(value);
});

EM_JS(void, ConsoleJs, (int level, const char* message), {
  (level === 2 ? console.error : level === 1 ? console.warn : console.info)(UTF8ToString(message));
});

EM_JS(void, AppEndedJs, (), {
  if (globalThis.velmoraEnded) velmoraEnded();
});

// The copy completes later, and only where the page may write the clipboard.
EM_JS(void, CopyJs, (const char* text), {
  if (navigator.clipboard)
    navigator.clipboard.writeText(UTF8ToString(text))
        .then(() => callUserCallback(() => Module["_velmora_text_copied"]()))
        .catch(() => {});
});

EM_JS(char*, PageAddressJs, (), {
  return allocateUTF8(location.origin + location.pathname);
});

EM_JS(char*, LocalDateTimeJs, (double ms), {
  let text;
  try {
    text = new Date(ms).toLocaleString(navigator.language, {dateStyle: "short", timeStyle: "short"});
  } catch (e) {
    // Reached when the browser throws on the language or the style options; its default format is
    // used then.
    text = new Date(ms).toLocaleString();
  }
  return allocateUTF8(text);
});

EM_JS(int, PrefersReducedMotionJs, (), {
  return window.matchMedia && matchMedia("(prefers-reduced-motion: reduce)").matches ? 1 : 0;
});
// clang-format on

}  // namespace

void RunEachAnimationFrame(std::function<bool()> frame) {
  // The callable moves to the heap because the frames outlive this call. Returning 0 stops the
  // next request, so the callable is deleted just before that, when nothing will call it again.
  RequestAnimationFrames(
      [](void* loop) -> int {
        auto* frame = static_cast<std::function<bool()>*>(loop);
        if ((*frame)()) return 1;
        delete frame;
        return 0;
      },
      new std::function<bool()>(std::move(frame)));
}

std::int64_t WallClockMs() {
  return static_cast<std::int64_t>(emscripten_date_now());
}

std::string LocalDateTime(std::int64_t unixSeconds) {
  // JavaScript dates count milliseconds, so 90 seconds go over as 90000; a double holds such
  // values exactly far beyond 32 bits.
  char* text = LocalDateTimeJs(static_cast<double>(unixSeconds) * 1000);
  std::string result(text);
  std::free(text);
  return result;
}

void OpenUrl(std::string_view url) {
  OpenUrlJs(std::string(url).c_str());
}

bool Share(std::string_view subject, std::string_view body, std::string_view title) {
  return ShareJs(std::string(subject).c_str(), std::string(body).c_str(),
                 std::string(title).c_str()) != 0;
}

void SharePicture(std::string_view png, std::string_view name) {
  SharePictureJs(png.data(), static_cast<int>(png.size()), std::string(name).c_str());
}

void LogToConsole(LogLevel level, std::string_view message) {
  constexpr std::string_view kAbsentRecord =
      "Decrypt Exception: DES-CBC decrypt: 0 bytes are not a whole number of 8-byte blocks";
  int console = 0;
  // Levels are 2 for error, 1 for warning and 0 for the rest. The exemption needs the whole
  // message to match and covers warnings only: the same text logged as an error still goes out as
  // one.
  if (level == LogLevel::Error)
    console = 2;
  else if (level == LogLevel::Warning && message != kAbsentRecord)
    console = 1;
  ConsoleJs(console, std::string(message).c_str());
}

void SetPageState(const char* name, std::string_view value) {
  // Remembers the last value sent under each name for the program's whole run. It knows only what
  // passes through here, so a script that changes the attribute itself is not noticed, and setting
  // the remembered value again won't restore it.
  static std::map<std::string, std::string, std::less<>> set;
  auto [it, added] = set.try_emplace(name, value);
  if (!added) {
    if (it->second == value) return;
    it->second = value;
  }
  SetPageStateJs(name, it->second.c_str());
}

void AppEnded() {
  AppEndedJs();
}

void CopyToClipboard(std::string_view text) {
  CopyJs(std::string(text).c_str());
}

std::string PageAddress() {
  char* address = PageAddressJs();
  std::string text(address);
  std::free(address);
  return text;
}

bool PrefersReducedMotion() {
  return PrefersReducedMotionJs() != 0;
}

}  // namespace engine::web

// Called from CopyJs by its exported name once the clipboard write succeeds; a refused write never
// gets here.
extern "C" EMSCRIPTEN_KEEPALIVE void velmora_text_copied() {
  engine::Application::OnTextCopied.Invoke();
}
