#include "engine/bridge/DesktopAdBridge.h"

#include <cmath>
#include <functional>
#include <thread>

#include "engine/core/Component.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Virtual frame times are sums of exact fractions that may land one rounding step short.
constexpr double kClockEpsilon = 1e-7;

// Seconds until the reward: a number, the same in every language.
std::string CountdownText(double secondsLeft) {
  return std::to_string(static_cast<int>(std::ceil(secondsLeft - kClockEpsilon)));
}

// Runs the video: counts down on the unscaled clock and says once how it ended.
class VideoOverlay : public Behaviour<VideoOverlay> {
 public:
  Text* countdown = nullptr;
  double endsAt = 0;
  std::function<void(bool watched)> ended;

  void Close() { Finish(false); }

 protected:
  // The video has the screen: the back key is its own (it closes the video early, as on a phone),
  // and nothing under it navigates or quits.
  void Awake() override { Input::Capture(this); }
  void Update() override {
    if (Input::GetKeyDown(KeyCode::Escape, this)) {
      Close();
      return;
    }
    const double left = endsAt - Time::unscaledTime();
    if (left <= kClockEpsilon) {
      Finish(true);
      return;
    }
    countdown->SetText(CountdownText(left));
  }
  // The scene went away under the video: to the network that is a closed ad.
  void OnDestroy() override {
    Input::Release(this);
    Tell(false);
  }

 private:
  void Finish(bool watched) {
    if (told_) return;
    Tell(watched);
    Destroy(&GetObject());
  }
  void Tell(bool watched) {
    if (told_) return;
    told_ = true;
    if (ended) ended(watched);
  }

  bool told_ = false;
};

void Stretch(Object& object) {
  object.rect.anchorMin = {0, 0};
  object.rect.anchorMax = {1, 1};
  object.rect.size = {0, 0};
}

Text* AddLabel(Object& object, std::string_view text, int fontSize) {
  auto* label = object.AddComponent<Text>();
  label->SetText(text);
  label->fontSize = fontSize;
  label->raycastTarget = false;
  return label;
}

}  // namespace

std::optional<AdFill> AdFill::Parse(std::string_view text) {
  if (text == "fill") return AdFill{Kind::Fill, {}};
  if (text == "nofill") return AdFill{Kind::NoFill, {}};
  constexpr std::string_view error = "error:";
  if (text.size() > error.size() && text.substr(0, error.size()) == error)
    return AdFill{Kind::Error, std::string(text.substr(error.size()))};
  return std::nullopt;
}

DesktopAdBridge::DesktopAdBridge(AdFill fill) : fill_(std::move(fill)) {}

DesktopAdBridge::~DesktopAdBridge() {
  // The overlay tells the bridge when the scene removes it, so a pointer still held here means
  // the scene is still there.
  if (overlay_) Destroy(overlay_);
}

void DesktopAdBridge::Initialize(std::string_view, std::string_view) {}

void DesktopAdBridge::LoadRewardedVideo(std::string_view) {
  if (loading_) return;
  loading_ = true;
  loadDoneAt_ = Time::unscaledTime() + kLoadSeconds;
  CheckLoad();
}

// Looks at the clock once per frame, at the frame's start, until the simulated download is done.
void DesktopAdBridge::CheckLoad() {
  if (Time::unscaledTime() + kClockEpsilon < loadDoneAt_) {
    MainThread::Post([this, alive = std::weak_ptr<int>(alive_)] {
      if (alive.lock()) CheckLoad();
    });
    return;
  }
  loading_ = false;
  loaded_ = fill_.kind == AdFill::Kind::Fill;
  switch (fill_.kind) {
    case AdFill::Kind::Fill:
      Send({{kOnAdLoaded, std::string(kVideoMessage)}});
      break;
    case AdFill::Kind::NoFill:
      Send({{kOnAdFailedToLoad, std::string(kNoFillMessage)}});
      break;
    case AdFill::Kind::Error:
      Send({{kOnAdFailedToLoad, fill_.errorCode}});
      break;
  }
}

void DesktopAdBridge::ShowRewardedVideo() {
  Scene* scene = Scene::Current();
  if (!loaded_ || !scene) {
    LogWarning(loaded_ ? "ads: no screen to show the rewarded video on"
                       : "ads: no rewarded video is loaded; load one before showing it");
    return;
  }
  loaded_ = false;

  // Created last, the overlay is drawn over the whole screen and takes the taps.
  Object* root = scene->CreateObject(std::string(kOverlayName));
  Stretch(*root);
  // The dimming reaches the window's edges, past the layout's 9:16 (the bands of a tall or wide
  // window), and shields all of it; the labels and the close button stay in the layout.
  Object* dim = scene->CreateObject(std::string(kDimName), root);
  Stretch(*dim);
  dim->rect.bleed = true;
  dim->AddComponent<Image>()->SetColor({0.02f, 0.02f, 0.05f, 0.94f});
  Object* title = scene->CreateObject(std::string(kTitleName), root);
  title->rect.anchorMin = {0, 0.5f};
  title->rect.anchorMax = {1, 0.5f};
  title->rect.size = {-40, 120};
  title->localPosition = {0, 130, 0};
  AddLabel(*title, "Rewarded video (simulated)\nWatch it to the end for a free energy point.", 28);
  if (localize) localize(*title);
  Object* countdown = scene->CreateObject(std::string(kCountdownName), root);
  Stretch(*countdown);
  auto* video = root->AddComponent<VideoOverlay>();
  video->countdown = AddLabel(*countdown, CountdownText(kVideoSeconds), 96);
  video->endsAt = Time::unscaledTime() + kVideoSeconds;
  video->ended = [this, alive = std::weak_ptr<int>(alive_)](bool watched) {
    if (alive.lock()) OverlayEnded(watched);
  };

  Object* close = scene->CreateObject(std::string(kCloseButtonName), root);
  // Below the life bar's free-life button and beside the back buttons: a tap meant for the screen
  // underneath never lands on it.
  close->rect.anchorMin = close->rect.anchorMax = close->rect.pivot = {1, 1};
  close->rect.size = {96, 96};
  close->localPosition = {-24, -150, 0};
  auto* closeImage = close->AddComponent<Image>();
  closeImage->SetColor({0.3f, 0.3f, 0.3f, 1});
  closeImage->cornerRadius = 48;
  close->AddComponent<Button>()->onClick.Add([video] { video->Close(); });
  Object* closeLabel = scene->CreateObject("Label", close);
  Stretch(*closeLabel);
  AddLabel(*closeLabel, "X", 44);

  overlay_ = root;
  Send({{kOnAdOpened, std::string(kVideoMessage)},
        {kOnRewardedVideoStarted, std::string(kVideoMessage)}});
}

void DesktopAdBridge::OverlayEnded(bool watched) {
  overlay_ = nullptr;
  if (watched) {
    Send({{kOnRewardedVideoCompleted, std::string(kVideoMessage)},
          {kOnRewarded, std::string(kVideoMessage)},
          {kOnAdClosed, std::string(kVideoMessage)}});
  } else {
    Send({{kOnAdClosed, std::string(kVideoMessage)}});
  }
}

void DesktopAdBridge::Send(std::vector<Report> reports) {
  auto deliver = [this, &reports] {
    for (Report& report : reports) Deliver(std::string(report.eventName), std::move(report.msg));
  };
#ifdef __EMSCRIPTEN__
  // A web page has no threads of its own; the events still reach the app through the main-thread
  // queue at the next frame.
  deliver();
#else
  // Waiting for the thread keeps the simulator's timing exact on the headless clock; the events
  // still take the path a network's callbacks take on the phone.
  std::thread(deliver).join();
#endif
}

}  // namespace engine
