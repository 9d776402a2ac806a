#pragma once
// Frame time, as the backend advances it. Game time and unscaled time run together (the app
// never scales time), but waits and fades name the clock they use. The clock lives in the
// installed Context.

#include <cstdint>

namespace engine {

struct Time {
  static double time();          // game seconds at the start of this frame
  static double unscaledTime();  // real seconds at the start of this frame
  static float deltaTime();      // game seconds since the last frame
  static float unscaledDeltaTime();
  static std::uint64_t frameCount();  // frames begun so far

  // Begins frame `frame` at the given clocks; the backend calls this once per frame.
  static void BeginFrame(std::uint64_t frame, double gameTime, double realTime);
};

}  // namespace engine
