#pragma once
// The ad SDK bridge off the phone: a local rewarded-video simulator.
//
// Implements: initialise (accepted, nothing to prepare), load with a short simulated delay on the
// frame clock, is ready, show as a full-screen overlay built from screen objects on the current
// scene (a dark image, a countdown text, a close button) that the user watches to the end or closes
// early, and the events in the order the network sends them, from the simulator's own thread:
//   filled load:     onAdLoaded
//   unfilled load:   onAdFailedToLoad with "3_ERROR_CODE_NO_FILL" (or the configured error code)
//   show:            onAdOpened, onRewardedVideoStarted
//   watched to end:  onRewardedVideoCompleted, onRewarded, onAdClosed
//   closed early:    onAdClosed
// Every event of a filled video carries the message "defaultVideo".
// Not: real ads, ad networks, banners or interstitials.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bridge/AdBridge.h"

namespace engine {

class Object;

// What the simulator's network has to offer: `--ads fill|nofill|error:CODE`.
struct AdFill {
  enum class Kind { Fill, NoFill, Error };
  Kind kind = Kind::Fill;
  std::string errorCode;  // the message of onAdFailedToLoad for Kind::Error

  // "fill", "nofill" or "error:CODE" (CODE not empty); nullopt for anything else.
  static std::optional<AdFill> Parse(std::string_view text);
};

class DesktopAdBridge final : public AdBridge {
 public:
  static constexpr double kLoadSeconds = 1.0;
  static constexpr double kVideoSeconds = 5.0;
  // The overlay's objects, for tests and scenarios.
  static constexpr std::string_view kOverlayName = "RewardedVideoOverlay";
  static constexpr std::string_view kDimName = "RewardedVideoDim";
  static constexpr std::string_view kCloseButtonName = "RewardedVideoClose";
  static constexpr std::string_view kCountdownName = "RewardedVideoCountdown";
  static constexpr std::string_view kTitleName = "RewardedVideoTitle";

  explicit DesktopAdBridge(AdFill fill = {});

  // Called with each worded label of the overlay as it is made (the title; the countdown is a
  // number, the close mark a cross), so that the app can put it in its own language.
  std::function<void(Object& label)> localize;
  // Takes down an overlay that is still showing.
  ~DesktopAdBridge() override;

  void Initialize(std::string_view adUnitId1, std::string_view adUnitId2) override;
  // A load while one is under way is part of that one.
  void LoadRewardedVideo(std::string_view adUnitId) override;
  bool IsRewardedVideoReady() override { return loaded_; }
  // Without a loaded video (or without a scene to show it on) it logs and does nothing.
  void ShowRewardedVideo() override;

 private:
  struct Report {
    std::string_view eventName;
    Text msg;
  };

  void CheckLoad();
  void OverlayEnded(bool watched);
  // Delivers the reports from a thread of the simulator's own, as the network's SDK would.
  void Send(std::vector<Report> reports);

  AdFill fill_;
  bool loading_ = false;
  bool loaded_ = false;
  double loadDoneAt_ = 0;
  Object* overlay_ = nullptr;
  // Queued checks and the overlay hold a weak copy: they do nothing once the bridge is gone.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
