#include "engine/core/Input.h"

namespace engine {

namespace {
bool pendingEscape = false;
bool escapeDown = false;
}  // namespace

bool Input::GetKeyDown(KeyCode key) {
  return key == KeyCode::Escape && escapeDown;
}
void Input::PressForNextFrame(KeyCode) {
  pendingEscape = true;
}
void Input::BeginFrame() {
  escapeDown = pendingEscape;
  pendingEscape = false;
}
void Input::Reset() {
  pendingEscape = escapeDown = false;
}

}  // namespace engine
