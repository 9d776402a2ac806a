/*
 * Turns ad events and life changes into one answer, VideoOnOffer, and shows it through the shine
 * and the label. Start has to set bridge_ before that answer can be asked for. The label also
 * depends on readyMessage_, which each event sets anew, so an error text outlasts later life
 * changes.
 */
#include "ads/ReklamScript.h"

#include "effects/ShiningItem.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "lives/LifeSystemController.h"
#include "lives/TimeValue.h"
#include "lives/VitalonManager.h"

namespace velmora {

void ReklamScript::Start() {
  LifeSystemC = GetComponent<LifeSystemController>();
  Instance = this;
  bridge_ = &engine::Ads();
  bridge_->Initialize(adunits::Init1, adunits::Init2);
  bridge_->LoadRewardedVideo(rewarded_id);
  handler_ = bridge_->AddRewardedVideoEventHandler(
      [this](const auto& eventName, const auto& msg) { onRewardedEvent(eventName, msg); });
  // Nothing is loaded before the first load has been reported.
  FreeLifeShine->SetShining(false);
}

void ReklamScript::OnEnable() {
  livesHandle_ = VitalonManager::OnAmountChanged.Add([this](int, const TimeBasedValue&) {
    // The first enable comes before Start, so lives may change while bridge_ is still null, and
    // VideoOnOffer dereferences it unchecked.
    if (bridge_) ShowOffer();
  });
}

void ReklamScript::OnDisable() {
  VitalonManager::OnAmountChanged.Remove(livesHandle_);
}

bool ReklamScript::VideoOnOffer() const {
  return VitalonManager::GetAmount(TimeValue::Life) <
             VitalonManager::GetMaxAmount(TimeValue::Life) &&
         bridge_->IsRewardedVideoReady();
}

void ReklamScript::ShowOffer() {
  const bool offer = VideoOnOffer();
  FreeLifeShine->SetShining(offer);
  // With a video ready, going from 4 to 5 of 5 lives empties the label but leaves readyMessage_
  // true, so losing a life brings the text back without a new event.
  if (readyMessage_) AlertText->SetText(offer ? std::string(kReadyText) : std::string());
}

void ReklamScript::OnDestroy() {
  // The bridge outlives the screen; it must not call a component that is gone.
  if (bridge_) bridge_->RemoveRewardedVideoEventHandler(handler_);
  // Another instance may have started since and taken the place; it must keep it.
  if (Instance == this) Instance = nullptr;
}

void ReklamScript::HediyeliReklamBaslat() {
  engine::AdBridge& ads = engine::Ads();
  if (ads.IsRewardedVideoReady()) {
    ads.ShowRewardedVideo();
  } else {
    ads.LoadRewardedVideo(rewarded_id);
  }
}

void ReklamScript::onRewardedEvent(const std::optional<std::string>& eventName,
                                   const std::optional<std::string>& msg) {
  // A nameless event is no reward and says nothing about the video: report it as such.
  if (!eventName) {
    // Cleared so that a later change of lives does not write over the error text.
    readyMessage_ = false;
    FreeLifeShine->SetShining(VideoOnOffer());
    AlertText->SetText("Error from Google : Try Again /CODE:01");
    return;
  }
  // The life is granted before the offer is tested, so VideoOnOffer counts it.
  if (*eventName == engine::AdBridge::kOnRewarded) LifeSystemC->AddLife();
  // A missing message compares unequal, so it goes on to the CODE:02 branch.
  readyMessage_ = msg == engine::AdBridge::kVideoMessage;
  if (readyMessage_) {
    ShowOffer();
    return;
  }
  FreeLifeShine->SetShining(VideoOnOffer());
  if (!msg) {
    AlertText->SetText("Error from Google : Try Again /CODE:02");
  } else if (*msg == engine::AdBridge::kNoFillMessage) {
    AlertText->SetText(
        "<color=#FFFFFFFF>Free Life AD is NOT ready right now. Spam the button! :)</color>");
  } else {
    AlertText->SetText("<color=#FFFFFFFF>Error Code : </color>" + *msg);
  }
}

}  // namespace velmora
