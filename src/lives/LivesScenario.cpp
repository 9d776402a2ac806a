/*
 * Prints one line about lives for scenario runs, joining three sources: the amount and maximum
 * from VitalonManager, the state from the running VitalonBehaviour, and the seconds from the
 * stored record and the app clock.
 */
#include "lives/LivesScenario.h"

#include <string>
#include <vector>

#include "engine/scenario/ScenarioRunner.h"
#include "lives/TimeBasedValue.h"
#include "lives/VitalonBehaviour.h"
#include "lives/VitalonConfig.h"
#include "lives/VitalonManager.h"
#include "lives/VitalonValueBehaviour.h"

namespace velmora {
namespace {

// A missing value behaviour and one that has no state yet both print as "none", so the output does
// not tell them apart.
std::string StateName(const VitalonValueBehaviour* value) {
  const auto state = value ? value->CurrentState() : std::nullopt;
  if (!state) return "none";
  switch (*state) {
    case VitalonValueBehaviour::State::Init:
      return "Init";
    case VitalonValueBehaviour::State::Adding:
      return "Adding";
    case VitalonValueBehaviour::State::Full:
      return "Full";
  }
  return "none";
}

std::vector<std::string> PrintLives() {
  const VitalonBehaviour* runtime = VitalonBehaviour::Instance();
  const VitalonValueBehaviour* value = runtime ? runtime->ValueBehaviour(TimeValue::Life) : nullptr;
  const TimeBasedValue& life = VitalonConfig::StoredInfo().at(TimeValue::Life);
  // While adding, with 2 of 3 lives, the last unit at second 100 and the clock at 160, this reads
  // "lives=2/3 state=Adding last-added=100 now=160".
  return {"lives=" + std::to_string(VitalonManager::GetAmount(TimeValue::Life)) + "/" +
          std::to_string(VitalonManager::GetMaxAmount(TimeValue::Life)) +
          " state=" + StateName(value) + " last-added=" + std::to_string(life.LastTimeAdded) +
          " now=" + std::to_string(VitalonBehaviour::CurrentTimeSec)};
}

}  // namespace

void AddLivesScenarioCommands(engine::ScenarioRunner& runner) {
  runner.AddPrinter("lives", PrintLives);
}

}  // namespace velmora
