/*
 * Gives a scenario runner the "screen" printer, then the lives and ads commands.
 */
#include "AppScenario.h"

#include "ads/AdsScenario.h"
#include "engine/scenario/ScenarioRunner.h"
#include "lives/LivesScenario.h"
#include "shell/MenuController.h"

namespace velmora {

void AddAppScenarioCommands(engine::ScenarioRunner& runner) {
  // The scene is read each time the printer runs, not when it is added.
  runner.AddPrinter("screen", [] {
    return std::vector<std::string>{"screen=" +
                                    engine::ScenarioRunner::Quote(MenuController::CurrentScene)};
  });
  AddLivesScenarioCommands(runner);
  AddAdsScenarioCommands(runner);
}

}  // namespace velmora
