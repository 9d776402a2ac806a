/*
 * Writes shown answers to the preference store, and formats them for the scenario printer, which
 * numbers them in the order the store returns them.
 */
#include "readings/Readings.h"

#include <ctime>
#include <vector>

#include "engine/core/Application.h"
#include "engine/prefs/PrefStore.h"
#include "engine/scenario/ScenarioRunner.h"

namespace velmora {

void KeepReading(bool general, bool english, std::string_view sentence) {
  engine::Platform* platform = engine::Application::GetPlatform();
  // Without a platform the C library's clock stands in, also in whole seconds.
  const std::int64_t now =
      platform ? platform->WallClockSeconds() : static_cast<std::int64_t>(std::time(nullptr));
  // The category and language words are stored data: the panel compares against "love" and "en",
  // so changing them here would misread readings already kept.
  engine::Prefs().AddReading(
      {now, general ? "general" : "love", english ? "en" : "tr", std::string(sentence)},
      kKeptReadings);
}

std::string ReadingStamp(const engine::Reading& reading) {
  const std::time_t at = static_cast<std::time_t>(reading.at);
  std::tm local{};
  // A moment that cannot be converted is shown as its raw number of seconds.
  if (!localtime_r(&at, &local)) return std::to_string(reading.at);
  char text[40];
  // A stamp such as 2027-01-03T14:05:09+0300 takes 24 characters, well within the buffer.
  return std::string(text, std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &local));
}

void AddReadingsScenarioCommands(engine::ScenarioRunner& runner) {
  runner.AddPrinter("readings", [] {
    std::vector<std::string> lines;
    int n = 0;
    for (const engine::Reading& reading : engine::Prefs().Readings()) {
      lines.push_back("reading " + std::to_string(++n) +
                      " date=" + engine::ScenarioRunner::Quote(ReadingStamp(reading)) +
                      " category=" + reading.category + " lang=" + reading.language +
                      " text=" + engine::ScenarioRunner::Quote(reading.text));
    }
    return lines;
  });
}

}  // namespace velmora
