#pragma once
// The ad SDK bridge: rewarded videos from the ad network (Google AdMob on the phone). Loading and
// showing return at once; what happens to the video arrives later as named events, each with the
// message text the network passed along (either may be absent).
//
// The network may report on any thread. Deliver queues each event and the registered handlers
// receive it on the main thread at the start of the next frame, so handlers may touch the screen
// and the app's state freely.
//
// Off the phone the shared bridge is DesktopAdBridge, a local rewarded-video simulator.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"

namespace engine {

class AdBridge {
 public:
  using Text = std::optional<std::string>;
  using Handler = std::function<void(const Text& eventName, const Text& msg)>;
  using HandlerId = std::uint64_t;

  // The rewarded-video events, named as the network names them.
  static constexpr std::string_view kOnAdLoaded = "onAdLoaded";
  static constexpr std::string_view kOnAdFailedToLoad = "onAdFailedToLoad";
  static constexpr std::string_view kOnAdOpened = "onAdOpened";
  static constexpr std::string_view kAdViewWillDismissScreen = "adViewWillDismissScreen";
  static constexpr std::string_view kOnAdClosed = "onAdClosed";
  static constexpr std::string_view kOnAdLeftApplication = "onAdLeftApplication";
  static constexpr std::string_view kOnRewardedVideoStarted = "onRewardedVideoStarted";
  static constexpr std::string_view kOnRewardedVideoCompleted = "onRewardedVideoCompleted";
  static constexpr std::string_view kOnRewarded = "onRewarded";
  // Messages the events carry that the app tells apart: a video is ready or playing; none is left.
  static constexpr std::string_view kVideoMessage = "defaultVideo";
  static constexpr std::string_view kNoFillMessage = "3_ERROR_CODE_NO_FILL";

  AdBridge();
  AdBridge(const AdBridge&) = delete;
  AdBridge& operator=(const AdBridge&) = delete;
  // Events still queued for this bridge are dropped.
  virtual ~AdBridge();

  // Prepares the network with the two ad unit ids the app initialises with, in their order.
  virtual void Initialize(std::string_view adUnitId1, std::string_view adUnitId2) = 0;
  // Starts loading one rewarded video; the outcome arrives as an event.
  virtual void LoadRewardedVideo(std::string_view adUnitId) = 0;
  // True when a loaded video can be shown now.
  virtual bool IsRewardedVideoReady() = 0;
  // Plays the loaded video; the reward and the other outcomes arrive as events.
  virtual void ShowRewardedVideo() = 0;

  // Main thread. The handler receives every event delivered from the next frame on.
  HandlerId AddRewardedVideoEventHandler(Handler handler);
  // Main thread. For handlers whose owner goes away before the bridge does.
  void RemoveRewardedVideoEventHandler(HandlerId id);

  // Any thread: hands an event to every handler at the start of the next frame.
  void Deliver(Text eventName, Text msg);

 private:
  using Handlers = Event<const Text&, const Text&>;
  // Shared with the queued deliveries, which must not outlive the bridge.
  std::shared_ptr<Handlers> handlers_;
};

// The process's bridge: the one installed (not owned), or a desktop simulator that fills every
// request, created on first use.
AdBridge& Ads();
// nullptr goes back to the simulator.
void SetAdBridge(AdBridge* bridge);

}  // namespace engine
