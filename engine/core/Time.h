#pragma once
// Frame time, as the backend advances it. Game time and unscaled time run together (the app
// never scales time), but waits and fades name the clock they use.

#include <cstdint>

namespace engine {

struct Time {
  static inline double time = 0;          // game seconds at the start of this frame
  static inline double unscaledTime = 0;  // real seconds at the start of this frame
  static inline float deltaTime = 0;      // game seconds since the last frame
  static inline float unscaledDeltaTime = 0;
  static inline std::uint64_t frameCount = 0;  // frames begun so far

  // Begins frame `frame` at the given clocks; the backend calls this once per frame.
  static void BeginFrame(std::uint64_t frame, double gameTime, double realTime);
  // Back to the start (tests, and a fresh run).
  static void Reset();
};

}  // namespace engine
