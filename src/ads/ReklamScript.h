#pragma once
// The free-life rewarded video. At first activation it initialises the ad bridge, asks for a
// first video and listens to the bridge's events; the free-life button shows the video when one
// is ready and asks for one otherwise. The reward event grants one life through the life
// controller on the same object, and every event's message sets the status label.

#include <optional>
#include <string>
#include <string_view>

#include "ads/AdUnits.h"
#include "engine/bridge/AdBridge.h"
#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace velmora {

class LifeSystemController;

class ReklamScript : public engine::Behaviour<ReklamScript> {
 public:
  static constexpr std::string_view rewarded_id = adunits::Rewarded;

  // The component, once it has started.
  static inline ReklamScript* Instance = nullptr;

  LifeSystemController* LifeSystemC = nullptr;
  engine::Text* AlertText = nullptr;

  // The free-life button.
  void HediyeliReklamBaslat();
  // Called by the ad bridge, on the main thread, for every rewarded-video event.
  void onRewardedEvent(const std::optional<std::string>& eventName,
                       const std::optional<std::string>& msg);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // The bridge this listens to, kept so the handler leaves the one it joined.
  engine::AdBridge* bridge_ = nullptr;
  engine::AdBridge::HandlerId handler_ = 0;
};

}  // namespace velmora
