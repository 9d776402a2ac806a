#include "lives/LivesScenario.h"

#include <charconv>
#include <string>
#include <variant>
#include <vector>

#include "engine/backends/headless/ScenarioRunner.h"
#include "engine/prefs/PrefStore.h"
#include "lives/TimeBasedValue.h"
#include "lives/VitalonBehaviour.h"
#include "lives/VitalonConfig.h"
#include "lives/VitalonManager.h"
#include "lives/VitalonValueBehaviour.h"

namespace velmora {
namespace {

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
  return {"lives=" + std::to_string(VitalonManager::GetAmount(TimeValue::Life)) + "/" +
          std::to_string(VitalonManager::GetMaxAmount(TimeValue::Life)) +
          " state=" + StateName(value) + " last-added=" + std::to_string(life.LastTimeAdded) +
          " now=" + std::to_string(VitalonBehaviour::CurrentTimeSec)};
}

std::vector<std::string> PrintPrefs() {
  std::vector<std::string> lines;
  for (const engine::PrefStore::Entry& entry : engine::Prefs().Entries()) {
    if (const auto* number = std::get_if<int>(&entry.value))
      lines.push_back("pref " + entry.name + " int=" + std::to_string(*number));
    else
      lines.push_back("pref " + entry.name +
                      " text=" + engine::ScenarioRunner::Quote(std::get<std::string>(entry.value)));
  }
  return lines;
}

int ParseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (error != std::errc() || stop != end)
    throw engine::ScenarioError("pref-int takes a 32-bit whole number, not " + text);
  return value;
}

}  // namespace

void AddLivesScenarioCommands(engine::ScenarioRunner& runner) {
  runner.AddPrinter("lives", PrintLives);
  runner.AddPrinter("prefs", PrintPrefs);
  using Args = engine::ScenarioRunner::Args;
  runner.AddCommand("pref-text", 2, 2, true, [](const Args& a) {
    engine::Prefs().SetString(engine::ScenarioRunner::Unquote(a[0]),
                              engine::ScenarioRunner::Unquote(a[1]));
  });
  runner.AddCommand("pref-int", 2, 2, true, [](const Args& a) {
    engine::Prefs().SetInt(engine::ScenarioRunner::Unquote(a[0]), ParseInt(a[1]));
  });
  runner.AddCommand("pref-delete", 1, 1, true, [](const Args& a) {
    engine::Prefs().DeleteKey(engine::ScenarioRunner::Unquote(a[0]));
  });
}

}  // namespace velmora
