#include "engine/core/Input.h"

#include <set>

namespace engine {

namespace {
std::set<KeyCode> pendingKeys, keysDown;
bool pendingShift = false, shiftHeld = false;
}  // namespace

bool Input::GetKeyDown(KeyCode key) {
  return keysDown.contains(key);
}
bool Input::ShiftHeld() {
  return shiftHeld;
}
void Input::PressForNextFrame(KeyCode key, bool shift) {
  pendingKeys.insert(key);
  pendingShift = pendingShift || shift;
}
void Input::BeginFrame() {
  keysDown.swap(pendingKeys);
  pendingKeys.clear();
  shiftHeld = pendingShift;
  pendingShift = false;
}
void Input::Reset() {
  pendingKeys.clear();
  keysDown.clear();
  pendingShift = shiftHeld = false;
}

}  // namespace engine
