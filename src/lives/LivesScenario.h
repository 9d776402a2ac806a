#pragma once
// Scenario printouts for lives (the preference store's commands are every runner's):
//
//   print lives                 lives=AMOUNT/MAX state=Init|Adding|Full last-added=S now=S
//                               (state=none until the runtime has built the value)

namespace engine {
class ScenarioRunner;
}

namespace velmora {

void AddLivesScenarioCommands(engine::ScenarioRunner& runner);

}  // namespace velmora
