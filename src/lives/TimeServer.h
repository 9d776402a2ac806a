#pragma once
// The record of when the app was last closed (paused, quit or removed), in SecurePrefs under
// "LastClosedTime", as a second of the app clock.

#include <cstdint>
#include <string_view>

namespace velmora {

class TimeServer {
 public:
  static constexpr std::string_view LastClosedTimeKey = "LastClosedTime";

  // Gives SecurePrefs the password and salt of the life records.
  TimeServer();

  // Stores the current second.
  void SetLastClosedTime();
  // The stored second; the current one when the entry is absent or unreadable, and when it lies
  // after the clock (the phone has restarted since).
  std::int64_t GetLastClosedTime();

 private:
  void SetLastClosedTimeHandle();
  std::int64_t GetLastClosedTimeHandle();
};

}  // namespace velmora
