// The free-life rewarded video: what ReklamScript asks of the ad bridge at start and at a press,
// and what every event does to the status label and the lives, delivered from another thread.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "Harness.h"
#include "PrintedName.h"
#include "ads/AdUnits.h"
#include "ads/ReklamScript.h"
#include "effects/ShiningItem.h"
#include "engine/bridge/AdBridge.h"
#include "engine/bridge/DesktopAdBridge.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "lives/LifeSystemController.h"
#include "lives/TimeValue.h"
#include "lives/VitalonManager.h"

namespace {

using Calls = std::vector<std::string>;
using Text = std::optional<std::string>;

// Records what is asked of it; a test decides whether a video is ready.
class RecordingAdBridge : public engine::AdBridge {
 public:
  void Initialize(std::string_view id1, std::string_view id2) override {
    calls.push_back("initialize " + std::string(id1) + " " + std::string(id2));
  }
  void LoadRewardedVideo(std::string_view id) override {
    calls.push_back("load " + std::string(id));
  }
  bool IsRewardedVideoReady() override {
    calls.push_back("ready?");
    return ready;
  }
  void ShowRewardedVideo() override { calls.push_back("show"); }

  // What was asked of the network, without the readiness questions.
  Calls Requests() const {
    Calls requests;
    for (const std::string& call : calls)
      if (call != "ready?") requests.push_back(call);
    return requests;
  }

  Calls calls;
  bool ready = false;
};

constexpr const char* kLayout = R"({"objects": [
  {"name": "Vitalon", "components": [{"type": "VitalonBehaviour"}]},
  {"name": "LifeDisplay", "components": [
    {"type": "LifeSystemController",
     "CurrentLifeAmountText": "/LifeDisplay/CurrentLifeAmountText",
     "LifeTimeLeftText": "/LifeDisplay/LifeTimeLeftText",
     "LifeTimeLeftSlider": "/LifeDisplay/LifeTimeLeftSlider",
     "AddLifeText": "/LifeDisplay/AddsLifeText",
     "AddLifeBtnText": "/LifeDisplay/AlertText"},
    {"type": "ReklamScript", "AlertText": "/LifeDisplay/AlertText",
     "FreeLifeShine": "/LifeDisplay/FreeLifeBTN"}],
   "children": [
    {"name": "CurrentLifeAmountText", "components": [{"type": "Text"}]},
    {"name": "LifeTimeLeftText", "components": [{"type": "Text"}]},
    {"name": "LifeTimeLeftSlider", "components": [{"type": "Slider"}]},
    {"name": "AddsLifeText", "components": [{"type": "Text"}]},
    {"name": "AlertText", "components": [{"type": "Text", "text": "before"}]},
    {"name": "FreeLifeBTN", "components": [{"type": "Image"}, {"type": "ShiningItem"},
     {"type": "Button", "onClick": [
      {"target": "/LifeDisplay", "call": "ReklamScript.HediyeliReklamBaslat"}]}]}]}]})";

int Lives() {
  return velmora::VitalonManager::GetAmount(velmora::TimeValue::Life);
}

class RewardedVideo : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetAdBridge(&ads);  // in place of the harness's simulator, until the harness goes
    ASSERT_EQ(app.Load(kLayout), "");
    app.Frames(1);
    // Two lives spent leave room for the rewards to show.
    velmora::LifeSystemController::LoseLife();
    velmora::LifeSystemController::LoseLife();
    ASSERT_EQ(Lives(), 1);
  }
  std::string Alert() { return app.Get<engine::Text>("AlertText").GetText(); }

  RecordingAdBridge ads;  // outlives the screen that listens to it
  testing_support::Harness app;
};

TEST_F(RewardedVideo, StartsByInitialisingAndRequestingTheRewardedUnit) {
  EXPECT_EQ(ads.Requests(), (Calls{"initialize " + std::string(velmora::adunits::Init1) + " " +
                                       std::string(velmora::adunits::Init2),
                                   "load " + std::string(velmora::ReklamScript::rewarded_id)}));
  EXPECT_EQ(velmora::ReklamScript::Instance, &app.Get<velmora::ReklamScript>("LifeDisplay"));
  EXPECT_EQ(Alert(), "before");
}

TEST_F(RewardedVideo, APressShowsAReadyVideoAndOtherwiseRequestsOne) {
  for (const bool ready : {true, false}) {
    ads.calls.clear();
    ads.ready = ready;
    ASSERT_TRUE(app.Get<engine::Button>("FreeLifeBTN").Click());
    app.Frames(1);
    const Calls expected =
        ready ? Calls{"ready?", "show"}
              : Calls{"ready?", "load " + std::string(velmora::ReklamScript::rewarded_id)};
    EXPECT_EQ(ads.calls, expected);
    EXPECT_EQ(Alert(), "before");
  }
}

struct AdEvent {
  Text eventName;
  Text msg;
  const char* alert;
  int livesGained;
  bool videoReady = false;  // what the bridge answers then
  friend void PrintTo(const AdEvent& e, std::ostream* os) {
    *os << e.eventName.value_or("(no name)") << " " << e.msg.value_or("(no message)")
        << (e.videoReady ? " with a video ready" : "");
  }
};

class EventFromTheNetwork : public RewardedVideo, public ::testing::WithParamInterface<AdEvent> {};

// The network reports on a thread of its own; the label and the lives change only on the main
// thread, at the start of the next frame.
TEST_P(EventFromTheNetwork, SetsTheLabelAndGrantsOnlyTheRewardOnTheNextFrame) {
  const AdEvent& e = GetParam();
  ads.ready = e.videoReady;
  const Calls before = ads.Requests();
  std::thread([&] { ads.Deliver(e.eventName, e.msg); }).join();
  EXPECT_EQ(Alert(), "before");
  EXPECT_EQ(Lives(), 1);
  app.Frames(1);
  EXPECT_EQ(Alert(), e.alert);
  EXPECT_EQ(Lives(), 1 + e.livesGained);
  EXPECT_EQ(ads.Requests(), before) << "no video is requested by itself after an event";
}

constexpr const char* kReady = "<color=#E9AF35FF>Free Life AD is READY.</color>";

INSTANTIATE_TEST_SUITE_P(
    StatusTable, EventFromTheNetwork,
    ::testing::Values(
        AdEvent{"onAdLoaded", "defaultVideo", kReady, 0, true},
        // READY only when the bridge can show one: not for the video just watched or closed.
        AdEvent{"onAdLoaded", "defaultVideo", "", 0, false},
        AdEvent{"onRewarded", "defaultVideo", "", 1},
        AdEvent{"onRewardedVideoCompleted", "defaultVideo", "", 0},
        AdEvent{"onAdClosed", "defaultVideo", "", 0},
        AdEvent{"onRewarded", std::nullopt, "Error from Google : Try Again /CODE:02", 1},
        AdEvent{"onAdClosed", std::nullopt, "Error from Google : Try Again /CODE:02", 0},
        AdEvent{"onAdFailedToLoad", "3_ERROR_CODE_NO_FILL",
                "<color=#FFFFFFFF>Free Life AD is NOT ready right now. Spam the button! "
                ":)</color>",
                0},
        AdEvent{"onAdFailedToLoad", "0_ERROR_CODE_INTERNAL_ERROR",
                "<color=#FFFFFFFF>Error Code : </color>0_ERROR_CODE_INTERNAL_ERROR", 0},
        AdEvent{"onrewarded", "defaultVideo", kReady, 0, true},
        AdEvent{std::nullopt, "defaultVideo", "Error from Google : Try Again /CODE:01", 0}),
    testing_support::PrintedName{});

// The label's READY and the button's shine follow whether a video can be shown and gain a life,
// through the lives' changes as well as the network's reports; other reports stay as they were.
TEST_F(RewardedVideo, ReadyAndTheShineOnlyWhileAVideoCanGainALife) {
  auto& shine = app.Get<velmora::ShiningItem>("FreeLifeBTN");
  auto& lives = app.Get<velmora::LifeSystemController>("LifeDisplay");
  EXPECT_FALSE(shine.Shining()) << "nothing is loaded at start";
  lives.AddLife();
  lives.AddLife();
  ads.ready = true;
  ads.Deliver("onAdLoaded", "defaultVideo");
  app.Frames(1);
  EXPECT_EQ(Alert(), "") << "at full energy a video gains nothing";
  EXPECT_FALSE(shine.Shining());
  velmora::LifeSystemController::LoseLife();
  EXPECT_EQ(Alert(), kReady);
  EXPECT_TRUE(shine.Shining());
  ads.ready = false;
  ads.Deliver("onAdFailedToLoad", "3_ERROR_CODE_NO_FILL");
  app.Frames(1);
  EXPECT_FALSE(shine.Shining());
  const std::string noFill = Alert();
  velmora::LifeSystemController::LoseLife();
  EXPECT_EQ(Alert(), noFill);
}

TEST_F(RewardedVideo, EachRewardEventGrantsOneLife) {
  for (int i = 0; i < 2; ++i) ads.Deliver("onRewarded", "defaultVideo");
  app.Frames(1);
  EXPECT_EQ(Lives(), 3);
}

// The app's own screen with the simulator: the free-life button plays the video, and watching it
// to the end brings back the life that was spent.
TEST(FreeLife, OnTheAppsScreenAWatchedVideoGrantsALife) {
  testing_support::Harness app;
  ASSERT_EQ(app.LoadMain(), "");
  app.Frames(1);
  velmora::LifeSystemController::LoseLife();
  ASSERT_EQ(Lives(), 2);
  app.Wait(engine::DesktopAdBridge::kLoadSeconds + 0.1);
  EXPECT_EQ(app.Get<engine::Text>("AlertText").GetText(), kReady);
  ASSERT_TRUE(app.Get<engine::Button>("FreeLifeBTN").Click());
  app.Frames(1);
  EXPECT_EQ(app.scene->FindAllByName(engine::DesktopAdBridge::kOverlayName).size(), 1u);
  EXPECT_EQ(Lives(), 2);
  app.Wait(engine::DesktopAdBridge::kVideoSeconds + 0.1);
  EXPECT_EQ(Lives(), 3);
  EXPECT_TRUE(app.scene->FindAllByName(engine::DesktopAdBridge::kOverlayName).empty());
}

}  // namespace
