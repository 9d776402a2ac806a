#pragma once
// The three ways out of the app: sharing the store link through Android's share sheet (by the
// Java bridge), and opening the rating page and the privacy page with the platform's URL opener.

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace velmora {

// The addresses, from the build's settings; the application identifier is percent-encoded.
std::string StorePageAddress(std::string_view storeHost, std::string_view appId);
std::string RatingAddress(std::string_view appId);
std::string PrivacyPageAddress(std::string_view privacyHost);

class ShareScript2 : public engine::Behaviour<ShareScript2> {
 public:
  ShareScript2();

  std::string subject;
  std::string body;

  void OnAndroidTextSharingClick();
  // The iOS share button's operation, empty off iOS. Layout files call it by this name (and its
  // odd capitals): keep both.
  void OniOSTextSharingClick() {}
  void RateUs();
  void Ppopen();
  // Shares an answer the same way: the sentence, with the app's name and store link.
  void ShareAnswer(std::string_view sentence);

 private:
  engine::Sequence ShareAndroidText(std::string text);
};

}  // namespace velmora
