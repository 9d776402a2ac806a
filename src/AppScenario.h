#pragma once
// The app's own scenario commands and printouts (the screen identifier, lives, preferences).

namespace engine {
class ScenarioRunner;
}

namespace velmora {

void AddAppScenarioCommands(engine::ScenarioRunner& runner);

}  // namespace velmora
