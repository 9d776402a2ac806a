#pragma once
// The command line of velmora:
//   velmora [--headless] [--scenario FILE] [--prefs FILE] [--device-clock-ms N]
//           [--language CODE] [--seed N] [--fps N] [--ads fill|nofill|error:CODE]

#include <cstdint>
#include <optional>
#include <string>

#include "engine/bridge/DesktopAdBridge.h"

namespace velmora {

// The device's uptime at start: up to about 31,700 years, which leaves the sums of the clock
// (sleeps and frames added) exact in a double and far from the end of 64 bits.
constexpr std::int64_t kMaxDeviceClockMs = 1'000'000'000'000'000;

struct Options {
  bool headless = false;
  std::string scenario;
  std::string prefs;
  std::int64_t deviceClockMs = 3'600'000;
  std::string language;  // empty: from the environment
  std::optional<std::uint64_t> seed;
  int fps = 60;
  engine::AdFill ads;  // what the rewarded-video simulator offers
  bool help = false;
  bool version = false;
};

// Returns false and sets `error` on an unknown option or a bad value.
bool ParseOptions(int argc, char** argv, Options& options, std::string& error);
// --help and --version, in the form of GNU and Debian tools (help2man reads them for the manual).
const char* HelpText();
std::string VersionText();

}  // namespace velmora
