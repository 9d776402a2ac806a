#pragma once
// Keys that went down during this frame. The backend feeds them before the frame's updates.

namespace engine {

enum class KeyCode {
  Escape = 27,
  Tab = 9,
  Return = 13,
  Space = 32,
  LeftArrow = 276,
  RightArrow = 275,
  UpArrow = 273,
  DownArrow = 274,
};

struct Input {
  // True only in the frame in which the key went down; holding it does nothing more. While a
  // layer over the screen has captured the keys (a video playing), only that layer reads them.
  static bool GetKeyDown(KeyCode key, const void* reader = nullptr);
  // Whether a shift key was held when a key of this frame went down (Shift+Tab).
  static bool ShiftHeld();
  static void PressForNextFrame(KeyCode key, bool shift = false);
  static void Capture(const void* owner);
  // Gives the keys back, if `owner` holds them.
  static void Release(const void* owner);
  // Called by the backend at the start of each frame: pending presses become this frame's.
  static void BeginFrame();
};

}  // namespace engine
