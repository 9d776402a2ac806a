#pragma once
// Unix-time conversions of calendar times. None of the stored seconds of lives is a Unix time:
// those count from the phone's start.

#include <chrono>

namespace velmora {

// A calendar time, to the microsecond.
using DateTime = std::chrono::time_point<std::chrono::system_clock, std::chrono::microseconds>;

class DateTimeExtensions {
 public:
  DateTimeExtensions() = delete;

  // 1 January 1970, 00:00:00.
  static const DateTime UnixEpoch;

  // The whole seconds since UnixEpoch, rounded down.
  static double ConvertToUnixTimestamp(DateTime date);
  // UnixEpoch plus `timestamp` seconds (held at the range of DateTime); `dateTime` is not used.
  static DateTime ConvertFromUnixTimestamp(DateTime dateTime, double timestamp);
};

}  // namespace velmora
