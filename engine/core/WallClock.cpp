// The platform's wall clock and the device's way of writing a date, for what a backend does not
// say otherwise.

#include <locale.h>
#include <time.h>

#include <ctime>
#include <string>

#include "engine/core/Application.h"

namespace engine {
namespace {

// The environment's time locale, made once; the process's own locale is left as it is (the
// store's numbers are read in it).
locale_t TimeLocale() {
  static const locale_t locale = [] {
    locale_t made = newlocale(LC_TIME_MASK, "", static_cast<locale_t>(0));
    return made ? made : newlocale(LC_TIME_MASK, "C", static_cast<locale_t>(0));
  }();
  return locale;
}

std::string Format(const char* format, const std::tm& moment) {
  char text[128];
  const std::size_t length = strftime_l(text, sizeof text, format, &moment, TimeLocale());
  return std::string(text, length);
}

}  // namespace

std::int64_t Platform::WallClockSeconds() {
  return static_cast<std::int64_t>(std::time(nullptr));
}

std::string Platform::LocalDateTime(std::int64_t unixSeconds) {
  const std::time_t at = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  if (!localtime_r(&at, &local)) return {};
  // A locale with a morning and an afternoon mark writes a 12-hour clock.
  const bool twelveHours = !Format("%p", local).empty();
  std::string time = Format(twelveHours ? "%I:%M %p" : "%H:%M", local);
  if (twelveHours && time.front() == '0') time.erase(0, 1);
  return Format("%x", local) + " " + time;
}

}  // namespace engine
