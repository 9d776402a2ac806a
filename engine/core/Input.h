#pragma once
// Keys that went down during this frame. The backend feeds them before the frame's updates.

namespace engine {

enum class KeyCode { Escape = 27 };

struct Input {
  // True only in the frame in which the key went down; holding it does nothing more.
  static bool GetKeyDown(KeyCode key);
  static void PressForNextFrame(KeyCode key);
  // Called by the backend at the start of each frame: pending presses become this frame's.
  static void BeginFrame();
  static void Reset();
};

}  // namespace engine
