#pragma once
// What the window backend asks of the browser page when it runs as a web page (Emscripten), where
// SDL's own web port has no answer or a different one: frame pacing by the page's animation
// frames, the wall clock, links in a new tab, the Web Share API and the clipboard.

#include <cstdint>
#include <string_view>

namespace engine::web {

// Returns to the browser until its next animation frame (the program's stack is kept meanwhile).
// A hidden tab gets no animation frames, so the app stands still there, as on a phone.
void WaitForNextFrame();
// The wall clock in milliseconds (Date.now()): a browser keeps no other clock between visits.
std::int64_t WallClockMs();
// Opens a web address in a new tab without giving it a handle on this page; other schemes
// (mailto:) go to the browser's handler for them.
void OpenUrl(std::string_view url);
// The Web Share API's sheet; false where the browser has none.
bool Share(std::string_view subject, std::string_view body, std::string_view title);
void CopyToClipboard(std::string_view text);

}  // namespace engine::web
