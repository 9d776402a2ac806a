#pragma once
// My readings: every answer the user was shown, kept on the device (the preference store's
// readings, beside the preferences), the newest 100.
//
//   print readings    reading N date="YYYY-MM-DDTHH:MM:SS+HHMM" category=general|love
//                     lang=tr|en text="..." one line per reading, newest first, N from 1

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/prefs/Reading.h"

namespace engine {
class ScenarioRunner;
}

namespace velmora {

inline constexpr std::size_t kKeptReadings = 100;

// Keeps one answer as it was shown, stamped with the device's wall clock now.
void KeepReading(bool general, bool english, std::string_view sentence);
// The reading's moment in the local time zone, as print shows it.
std::string ReadingStamp(const engine::Reading& reading);

void AddReadingsScenarioCommands(engine::ScenarioRunner& runner);

}  // namespace velmora
