#pragma once
// Scenario commands for the rewarded video:
//
//   ad EVENT [MSG]   the ad bridge reports EVENT with the message MSG (none when left out), as the
//                    network does from its own thread: the app gets it at the start of the next
//                    frame. A quoted MSG may hold spaces.
//   print shine      whether the free-life button shines ("shine FreeLifeBTN shining=true").
//
// What the simulator itself offers is set with --ads fill|nofill|error:CODE; its video overlay is
// closed early with "click RewardedVideoClose".

namespace engine {
class ScenarioRunner;
}

namespace velmora {

void AddAdsScenarioCommands(engine::ScenarioRunner& runner);

}  // namespace velmora
