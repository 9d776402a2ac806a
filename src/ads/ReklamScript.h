#pragma once
// The free-life rewarded video. At first activation it initialises the ad bridge, asks for a
// first video and listens to the bridge's events; the free-life button shows the video when one
// is ready and asks for one otherwise. The reward event grants one life through the life
// controller on the same object, and every event's message sets the status label.
//
// The label says READY, and the free-life button shines, only while a video can really be shown
// and a life can be gained by it (lives below the maximum): at full energy, after a video was
// closed early, or while nothing is loaded, neither claims what is not so. Both are checked at
// every event of the bridge and every change of the lives, the only times they can change.

#include <cstdint>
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
class ShiningItem;

class ReklamScript : public engine::Behaviour<ReklamScript> {
 public:
  static constexpr std::string_view rewarded_id = adunits::Rewarded;

  // The component, once it has started.
  static inline ReklamScript* Instance = nullptr;

  LifeSystemController* LifeSystemC = nullptr;
  engine::Text* AlertText = nullptr;
  // The shine of the free-life button.
  ShiningItem* FreeLifeShine = nullptr;

  static constexpr std::string_view kReadyText = "<color=#E9AF35FF>Free Life AD is READY.</color>";

  // The free-life button.
  void HediyeliReklamBaslat();
  // Called by the ad bridge, on the main thread, for every rewarded-video event.
  void onRewardedEvent(const std::optional<std::string>& eventName,
                       const std::optional<std::string>& msg);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  // Whether a video is on offer now: ready to show, and a life to gain by it.
  bool VideoOnOffer() const;
  // The label (when its last event said READY) and the shine, as the offer is now.
  void ShowOffer();

  // The bridge this listens to, kept so the handler leaves the one it joined.
  engine::AdBridge* bridge_ = nullptr;
  engine::AdBridge::HandlerId handler_ = 0;
  std::uint64_t livesHandle_ = 0;
  bool readyMessage_ = false;  // the last event's message was the READY one
};

}  // namespace velmora
