#pragma once
// A span of whole seconds, with the clock components the life labels show.

#include <cstdint>

namespace velmora {

class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  static constexpr TimeSpan FromSeconds(std::int64_t seconds) {
    TimeSpan span;
    span.seconds_ = seconds;
    return span;
  }

  constexpr std::int64_t TotalSeconds() const { return seconds_; }
  // The hours within the day (whole days are left out), the minutes and the seconds; each takes
  // the sign of the span.
  constexpr int Hours() const { return static_cast<int>(seconds_ / 3600 % 24); }
  constexpr int Minutes() const { return static_cast<int>(seconds_ / 60 % 60); }
  constexpr int Seconds() const { return static_cast<int>(seconds_ % 60); }

  constexpr bool operator==(const TimeSpan&) const = default;

 private:
  std::int64_t seconds_ = 0;
};

}  // namespace velmora
