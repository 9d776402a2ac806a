/*
 * Holds the single table of time-based values in a function-local static, built at the first
 * request and again after a reset.
 */
#include "lives/VitalonConfig.h"

#include <memory>
#include <tuple>
#include <utility>

#include "lives/BuildSecrets.h"

namespace velmora {
namespace {

std::unique_ptr<std::map<TimeValue, TimeBasedValue>>& Table() {
  static std::unique_ptr<std::map<TimeValue, TimeBasedValue>> table;
  return table;
}

}  // namespace

const std::string_view VitalonConfig::Password = buildsecrets::VitalonPassword;
const std::string_view VitalonConfig::PasswordSalt = buildsecrets::VitalonSalt;

std::map<TimeValue, TimeBasedValue>& VitalonConfig::StoredInfo() {
  auto& table = Table();
  if (!table) {
    table = std::make_unique<std::map<TimeValue, TimeBasedValue>>();
    // Piecewise construction builds the entry inside the map, so no TimeBasedValue is copied or
    // moved.
    table->emplace(std::piecewise_construct, std::forward_as_tuple(TimeValue::Life),
                   std::forward_as_tuple(TimeValue::Life, 480, 0, 3));
  }
  return *table;
}

// References and pointers into the table dangle after this.
void VitalonConfig::ResetForTests() {
  Table().reset();
}

}  // namespace velmora
