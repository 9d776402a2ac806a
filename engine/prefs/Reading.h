#pragma once
// One answer the user was given, as the store keeps it beside the preferences: when it was shown
// (seconds since 1970, UTC, by the device's wall clock), its category ("general" or "love"), the
// language it was shown in ("tr" or "en") and the sentence as shown.

#include <cstdint>
#include <string>

namespace engine {

struct Reading {
  std::int64_t at = 0;
  std::string category;
  std::string language;
  std::string text;

  bool operator==(const Reading&) const = default;
};

}  // namespace engine
