#pragma once
// The three ways out of the app: sharing the store link through Android's share sheet (by the
// Java bridge), and opening the rating page and the privacy page with the platform's URL opener.
//
// The "Copied" toast shows only when a share really put the text on the clipboard (where the
// platform has no share sheet); a share sheet says for itself what it did. A web page, which has
// an address of its own, shares that address. Rate opens the market: link where something takes
// it (a phone) and the store's https page where nothing does (a desktop, a browser).

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace velmora {

class ShowBriefly;

// The addresses, from the build's settings; the application identifier is percent-encoded.
std::string StorePageAddress(std::string_view storeHost, std::string_view appId);
std::string RatingAddress(std::string_view appId);
std::string PrivacyPageAddress(std::string_view privacyHost);

class ShareScript2 : public engine::Behaviour<ShareScript2> {
 public:
  ShareScript2();

  std::string subject;
  std::string body;
  ShowBriefly* CopiedToast = nullptr;

  void OnAndroidTextSharingClick();
  // The iOS share button's operation, empty off iOS. Layout files call it by this name (and its
  // odd capitals): keep both.
  void OniOSTextSharingClick() {}
  void RateUs();
  void Ppopen();
  // Shares an answer the same way: the sentence, with the app's name and store link.
  void ShareAnswer(std::string_view sentence);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Sequence ShareAndroidText(std::string text);
  // The link a share carries: the page's own address where the app is a page, else `body`.
  std::string Link() const;

  std::uint64_t copiedHandle_ = 0;
  bool sharing_ = false;  // a share of ours is under way: a copy now is its copy
};

}  // namespace velmora
