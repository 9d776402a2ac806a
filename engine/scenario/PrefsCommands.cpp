/*
 * Registers one printer and three commands that read and change the store behind Prefs(). The
 * handlers capture nothing and call Prefs() each time they run, so registering them does not touch
 * the store.
 */
#include "engine/scenario/PrefsCommands.h"

#include <charconv>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/PrefStore.h"
#include "engine/scenario/ScenarioRunner.h"

namespace engine {
namespace {

std::vector<std::string> PrintPrefs() {
  std::vector<std::string> lines;
  for (const PrefStore::Entry& entry : Prefs().Entries()) {
    // An entry that is not an int must hold a std::string; a third alternative in the variant
    // would make std::get throw here.
    if (const auto* number = std::get_if<int>(&entry.value))
      lines.push_back("pref " + entry.name + " int=" + std::to_string(*number));
    else
      lines.push_back("pref " + entry.name +
                      " text=" + ScenarioRunner::Quote(std::get<std::string>(entry.value)));
  }
  return lines;
}

int ParseInt(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Both checks are needed: "2147483648" sets error, while "12x" parses as 12 but leaves stop at
  // the x. Empty text and a leading plus also throw.
  if (error != std::errc() || stop != end)
    throw ScenarioError("pref-int takes a 32-bit whole number, not " + text);
  return value;
}

}  // namespace

void AddPrefsCommands(ScenarioRunner& runner) {
  runner.AddPrinter("prefs", PrintPrefs);
  using Args = ScenarioRunner::Args;
  runner.AddCommand("pref-text", 2, 2, true, [](const Args& a) {
    Prefs().SetString(ScenarioRunner::Unquote(a[0]), ScenarioRunner::Unquote(a[1]));
  });
  runner.AddCommand("pref-int", 2, 2, true, [](const Args& a) {
    // ParseInt throws before SetInt is entered, so a bad number leaves the entry as it was.
    Prefs().SetInt(ScenarioRunner::Unquote(a[0]), ParseInt(a[1]));
  });
  runner.AddCommand("pref-delete", 1, 1, true,
                    [](const Args& a) { Prefs().DeleteKey(ScenarioRunner::Unquote(a[0])); });
}

}  // namespace engine
