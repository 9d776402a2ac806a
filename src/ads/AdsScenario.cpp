/*
 * Plays the ad network for a scripted run and reads back what the component made of it.
 */
#include "ads/AdsScenario.h"

#include <optional>
#include <string>
#include <vector>

#include "ads/ReklamScript.h"
#include "effects/ShiningItem.h"

#include "engine/bridge/AdBridge.h"
#include "engine/scenario/ScenarioRunner.h"

namespace velmora {

void AddAdsScenarioCommands(engine::ScenarioRunner& runner) {
  runner.AddCommand("ad", 1, 2, false, [](const engine::ScenarioRunner::Args& args) {
    std::optional<std::string> msg;
    // Without a second argument msg stays nullopt, not an empty string: onRewardedEvent shows
    // CODE:02 only for a message that is missing.
    if (args.size() > 1) msg = engine::ScenarioRunner::Unquote(args[1]);
    engine::Ads().Deliver(engine::ScenarioRunner::Unquote(args[0]), std::move(msg));
  });
  // Whether the free-life button shines: "print shine", "expect shine shining true".
  runner.AddPrinter("shine", [] {
    const ReklamScript* ads = ReklamScript::Instance;
    // Before ReklamScript has started, or once it is destroyed, Instance is null and this prints
    // false.
    const bool on = ads && ads->FreeLifeShine->Shining();
    return std::vector<std::string>{std::string("shine FreeLifeBTN shining=") +
                                    (on ? "true" : "false")};
  });
}

}  // namespace velmora
