/*
 * Serves frame time from the current Context's clock, which BeginFrame moves to the new frame.
 */
#include "engine/core/Time.h"

#include "engine/core/Context.h"

namespace engine {

double Time::time() {
  return Context::Current().clock.time;
}
double Time::unscaledTime() {
  return Context::Current().clock.unscaledTime;
}
float Time::deltaTime() {
  return Context::Current().clock.deltaTime;
}
float Time::unscaledDeltaTime() {
  return Context::Current().clock.unscaledDeltaTime;
}
std::uint64_t Time::frameCount() {
  return Context::Current().clock.frameCount;
}

void Time::BeginFrame(std::uint64_t frame, double gameTime, double realTime) {
  FrameClock& c = Context::Current().clock;
  // Both deltas need the previous clocks, so they come before the overwrite: going from 10.0 to
  // 10.5 gives 0.5, the reverse order 0.
  c.deltaTime = static_cast<float>(gameTime - c.time);
  c.unscaledDeltaTime = static_cast<float>(realTime - c.unscaledTime);
  c.time = gameTime;
  c.unscaledTime = realTime;
  c.frameCount = frame;
}

}  // namespace engine
