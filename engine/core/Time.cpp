#include "engine/core/Time.h"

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

}  // namespace engine
