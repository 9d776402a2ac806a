#pragma once
// Scenario commands for the preference store, which every runner offers:
//
//   print prefs                 pref NAME text="VALUE" | pref NAME int=VALUE, one line per entry,
//                               sorted by name, as stored (encrypted entries stay encrypted)
//   pref-text NAME VALUE        writes one entry as given, without encryption (a quoted VALUE may
//   pref-int NAME VALUE         hold spaces); at the top of a scenario these run before the app
//   pref-delete NAME            starts, later ones at once

namespace engine {

class ScenarioRunner;

void AddPrefsCommands(ScenarioRunner& runner);

}  // namespace engine
