/*
 * Adds the app's printouts to a scenario runner, then lets the lives, ads and readings code add
 * their own commands. The printers read the state when they run, not when they are added.
 */
#include "AppScenario.h"

#include "ads/AdsScenario.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/scenario/ScenarioRunner.h"
#include "lives/LivesScenario.h"
#include "readings/Readings.h"
#include "shell/MenuController.h"

namespace velmora {

void AddAppScenarioCommands(engine::ScenarioRunner& runner) {
  runner.AddPrinter("screen", [] {
    return std::vector<std::string>{"screen=" +
                                    engine::ScenarioRunner::Quote(MenuController::CurrentScene)};
  });
  // The clips of the sound players on the screen, in the screen's order: what is sounding now.
  runner.AddPrinter("sounds", [&runner] {
    // Stays empty without a scene, and players without a clip are skipped; clips named a and b
    // print as sounds=a,b.
    std::string clips;
    if (engine::Scene* scene = runner.GetScene())
      for (const engine::AudioSource* sound : scene->FindActiveComponents<engine::AudioSource>())
        if (sound->clip) clips += (clips.empty() ? "" : ",") + sound->clip->Name();
    return std::vector<std::string>{"sounds=" + clips};
  });
  AddLivesScenarioCommands(runner);
  AddAdsScenarioCommands(runner);
  AddReadingsScenarioCommands(runner);
}

}  // namespace velmora
