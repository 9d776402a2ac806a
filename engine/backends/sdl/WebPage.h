#pragma once
// What the window backend asks of the browser page when it runs as a web page (Emscripten), where
// SDL's own web port has no answer or a different one: frames run by the page's animation frames,
// the wall clock and its dates in the page's language, links in a new tab, the Web Share API (texts
// and picture files), the clipboard and the motion setting.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::web {

// The log as the browser's console has it: errors to console.error, warnings to console.warn,
// the rest to console.info. The one warning every first visit gives (the store's read of a record
// that is not there yet: "Decrypt Exception: " over no bytes) is expected, and goes to
// console.info, so that a first visit shows no problem that is none.
void LogToConsole(LogLevel level, std::string_view message);

// Runs `frame` at each of the page's animation frames from the next one on, until it returns
// false. A hidden tab gets no animation frames, so the app stands still there, as on a phone. A
// frame that ends the program (exit) ends them too, and what `frame` holds is kept as it is.
void RunEachAnimationFrame(std::function<bool()> frame);
// Sets `data-NAME` of the page's <html> to `value`, where the page's scripts (and its tests) read
// the app's state; the page is touched only when the value changes.
void SetPageState(const char* name, std::string_view value);
// The app is done (its quit steps have run): the page's `velmoraEnded()` shows what follows it.
void AppEnded();
// The wall clock in milliseconds (Date.now()): a browser keeps no other clock between visits.
std::int64_t WallClockMs();
// A moment (seconds since 1970) as the browser writes a short date and time for its language.
std::string LocalDateTime(std::int64_t unixSeconds);
// Opens a web address in a new tab without giving it a handle on this page; other schemes
// (mailto:) go to the browser's handler for them.
void OpenUrl(std::string_view url);
// The Web Share API's sheet; false where the browser has none.
bool Share(std::string_view subject, std::string_view body, std::string_view title);
// A picture file: the Web Share API's sheet with the file where navigator.canShare({files})
// allows it, else a download of it under `name`.
void SharePicture(std::string_view png, std::string_view name);
// Application::OnTextCopied follows once the browser has taken the text.
void CopyToClipboard(std::string_view text);
// The page's address without its query or fragment (what a user shares).
std::string PageAddress();
// The page's prefers-reduced-motion media query.
bool PrefersReducedMotion();

}  // namespace engine::web
