#include "lives/DateTimeExtensions.h"

#include <cmath>

#include "lives/Seconds.h"

namespace velmora {

// The system clock counts from the Unix epoch.
const DateTime DateTimeExtensions::UnixEpoch{};

double DateTimeExtensions::ConvertToUnixTimestamp(DateTime date) {
  const std::chrono::duration<double> since = date - UnixEpoch;
  return std::floor(since.count());
}

DateTime DateTimeExtensions::ConvertFromUnixTimestamp(DateTime /*dateTime*/, double timestamp) {
  return UnixEpoch + std::chrono::microseconds(ClampToInt64(timestamp * 1e6));
}

}  // namespace velmora
