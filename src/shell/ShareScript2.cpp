#include "shell/ShareScript2.h"

#include <algorithm>
#include <variant>

#include "effects/ShowBriefly.h"
#include "engine/bridge/JavaBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Url.h"
#include "shell/LinkSettings.h"

namespace velmora {
namespace {

// The object a Java call gave, or an empty one: calls on that fail inside the bridge, quietly,
// as every unexamined result here may.
engine::JavaObject AsObject(const engine::JavaValue& value) {
  const auto* object = std::get_if<engine::JavaObject>(&value);
  return object ? *object : engine::JavaObject{};
}

}  // namespace

std::string StorePageAddress(std::string_view storeHost, std::string_view appId) {
  return "https://" + std::string(storeHost) +
         "/store/apps/details?id=" + engine::PercentEncode(appId);
}

// The market scheme addresses the store app itself, so no host is needed.
std::string RatingAddress(std::string_view appId) {
  return "market://details?id=" + engine::PercentEncode(appId);
}

std::string PrivacyPageAddress(std::string_view privacyHost) {
  return "https://" + std::string(privacyHost) + "/privacy.html";
}

// Defaults only: both are also layout fields, and a layout that sets them changes what both share
// operations send.
ShareScript2::ShareScript2()
    : subject("Velmora"), body(StorePageAddress(links::StoreHost, links::AppId)) {}

void ShareScript2::OnEnable() {
  copiedHandle_ = engine::Application::OnTextCopied.Add([this] {
    if (!sharing_) return;
    sharing_ = false;
    CopiedToast->Show();
  });
}

void ShareScript2::OnDisable() {
  engine::Application::OnTextCopied.Remove(copiedHandle_);
}

std::string ShareScript2::Link() const {
  const std::string page = engine::Application::PageAddress();
  return page.empty() ? body : page;
}

void ShareScript2::OnAndroidTextSharingClick() {
  StartSequence(ShareAndroidText(Link()));
}

void ShareScript2::ShareAnswer(std::string_view sentence) {
  // One line: a share sheet (and the mail link on the desktop) takes the text as it is.
  std::string text(sentence);
  std::replace(text.begin(), text.end(), '\n', ' ');
  StartSequence(ShareAndroidText("\"" + text + "\" (" + subject + ": " + Link() + ")"));
}

void ShareScript2::RateUs() {
  // The store's app takes the market: link; elsewhere (a desktop, a browser) nothing does, and
  // the store's web page is where the rating is given.
  const std::string rating = RatingAddress(links::AppId);
  engine::Application::OpenURL(engine::Application::CanOpenURL(rating)
                                   ? rating
                                   : StorePageAddress(links::StoreHost, links::AppId));
}

void ShareScript2::Ppopen() {
  engine::Application::OpenURL(PrivacyPageAddress(links::PrivacyHost));
}

engine::Sequence ShareScript2::ShareAndroidText(std::string text) {
  co_await engine::WaitForEndOfFrame();
  sharing_ = true;
  engine::JavaBridge& java = engine::Java();
  const engine::JavaClass intentClass = java.FindClass("android.content.Intent");
  const engine::JavaValue intentObject = java.NewObject(intentClass, {});
  const engine::JavaObject intent = AsObject(intentObject);
  java.Call(intent, "setAction", {java.GetStatic(intentClass, "ACTION_SEND")});
  java.Call(intent, "setType", {std::string("text/plain")});
  java.Call(intent, "putExtra", {java.GetStatic(intentClass, "EXTRA_SUBJECT"), subject});
  java.Call(intent, "putExtra", {java.GetStatic(intentClass, "EXTRA_TEXT"), text});
  const engine::JavaClass activityHolder = java.FindClass(engine::kActivityHolderClass);
  const engine::JavaValue currentActivity = java.GetStatic(activityHolder, "currentActivity");
  const engine::JavaValue chooser =
      java.CallStatic(intentClass, "createChooser", {intentObject, std::string("Share Via")});
  // Where there is no sheet, the text is copied within this call, or in a browser a little later;
  // an installed app's later copy (the answer card's path) is none of this share's.
  java.Call(AsObject(currentActivity), "startActivity", {chooser});
  if (engine::Application::PageAddress().empty()) sharing_ = false;
}

}  // namespace velmora
