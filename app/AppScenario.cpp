/*
 * Leaves the runner it is given unchanged, adding no commands.
 */
#include "AppScenario.h"

#include "engine/backends/headless/ScenarioRunner.h"

namespace velmora {

void AddAppScenarioCommands(engine::ScenarioRunner&) {}

}  // namespace velmora
