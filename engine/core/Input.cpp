#include "engine/core/Input.h"

#include <set>

namespace engine {

namespace {
std::set<KeyCode> pendingKeys, keysDown;
bool pendingShift = false, shiftHeld = false;
const void* captor = nullptr;
}  // namespace

bool Input::GetKeyDown(KeyCode key, const void* reader) {
  return reader == captor && keysDown.contains(key);
}
void Input::Capture(const void* owner) {
  captor = owner;
}
void Input::Release(const void* owner) {
  if (captor == owner) captor = nullptr;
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
  captor = nullptr;
}

}  // namespace engine
