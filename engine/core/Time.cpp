#include "engine/core/Time.h"

#include "engine/core/Input.h"

namespace engine {

void Time::BeginFrame(std::uint64_t frame, double gameTime, double realTime) {
  deltaTime = static_cast<float>(gameTime - time);
  unscaledDeltaTime = static_cast<float>(realTime - unscaledTime);
  time = gameTime;
  unscaledTime = realTime;
  frameCount = frame;
}

void Time::Reset() {
  time = unscaledTime = 0;
  deltaTime = unscaledDeltaTime = 0;
  frameCount = 0;
}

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
