/*
 * Buffers key presses in two sets: PressForNextFrame fills the pending one, and BeginFrame makes
 * it the set that GetKeyDown reads until the next BeginFrame.
 */
#include "engine/core/Input.h"

#include "engine/core/Context.h"

namespace engine {
namespace {

KeyState& Keys() {
  return Context::Current().keys;
}

}  // namespace

bool Input::GetKeyDown(KeyCode key, const void* reader) {
  const KeyState& k = Keys();
  // With no captor only the default null reader matches; a layer that passes its own pointer reads
  // nothing until it captures.
  return reader == k.captor && k.down.contains(key);
}
void Input::Capture(const void* owner) {
  Keys().captor = owner;
}
void Input::Release(const void* owner) {
  KeyState& k = Keys();
  if (k.captor == owner) k.captor = nullptr;
}
bool Input::ShiftHeld() {
  return Keys().shiftHeld;
}
void Input::PressForNextFrame(KeyCode key, bool shift) {
  KeyState& k = Keys();
  k.pending.insert(key);
  k.pendingShift = k.pendingShift || shift;
}
void Input::BeginFrame() {
  KeyState& k = Keys();
  k.down.swap(k.pending);
  k.pending.clear();
  k.shiftHeld = k.pendingShift;
  k.pendingShift = false;
}

}  // namespace engine
