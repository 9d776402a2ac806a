#pragma once
// The fixed table of time-based values, and the password and salt of their stored records (build
// settings: VELMORA_VITALON_PASSWORD / VELMORA_VITALON_SALT). Never log the two.

#include <map>
#include <string_view>

#include "lives/TimeBasedValue.h"
#include "lives/TimeValue.h"

namespace velmora {

class VitalonConfig {
 public:
  VitalonConfig() = delete;

  // Built on first use, loading the stored records: Life, every 480 minutes, at most 3. The
  // values live as long as the process.
  static std::map<TimeValue, TimeBasedValue>& StoredInfo();

  static const std::string_view Password;
  static const std::string_view PasswordSalt;
  static constexpr std::string_view AmountPrefixKey = "Amount_";
  static constexpr std::string_view LastTimeAddedPrefixKey = "LastTimeAdded_";

  // Drops the table, so that the next use builds it again from the store (a fresh run).
  static void ResetForTests();
};

}  // namespace velmora
