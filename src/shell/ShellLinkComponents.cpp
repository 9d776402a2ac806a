/*
 * Gives layout files their names for the language, sharing, notices, answer card and store notice
 * components, binding each string to a member pointer. Layouts depend on the strings, so these
 * must outlive any renaming in C++.
 */
#include "shell/ShellLinkComponents.h"

#include "effects/ShowBriefly.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "shell/AnswerCard.h"
#include "shell/LanguageController.h"
#include "shell/LanguageTextController.h"
#include "shell/NoticesLink.h"
#include "shell/ShareScript2.h"
#include "shell/StoreNotice.h"

namespace velmora {

void RegisterShellLinkComponents(engine::ComponentRegistry& registry) {
  registry.Add<LanguageController>("LanguageController")
      .Operation("LanguageValChanger", &LanguageController::LanguageValChanger);
  // A label also calls TextChanger itself when enabled, at start and on a language change, so a
  // layout need not call it for those.
  registry.Add<LanguageTextController>("LanguageTextController")
      .Operation("TextChanger", &LanguageTextController::TextChanger);
  // The constructor fills subject and body, but CopiedToast starts null and is used unchecked once
  // a share's text is copied, so a layout has to set it.
  registry.Add<ShareScript2>("ShareScript2")
      .Field("subject", &ShareScript2::subject)
      .Field("body", &ShareScript2::body)
      .Field("CopiedToast", &ShareScript2::CopiedToast)
      .Operation("OnAndroidTextSharingClick", &ShareScript2::OnAndroidTextSharingClick)
      .Operation("OniOSTextSharingClick", &ShareScript2::OniOSTextSharingClick)
      .Operation("RateUs", &ShareScript2::RateUs)
      .Operation("Ppopen", &ShareScript2::Ppopen);
  registry.Add<NoticesLink>("NoticesLink").Operation("OpenNotices", &NoticesLink::OpenNotices);
  registry.Add<AnswerCard>("AnswerCard")
      .Field("Sentence", &AnswerCard::Sentence)
      .Field("Category", &AnswerCard::Category)
      .Field("Date", &AnswerCard::Date)
      .Field("ToastText", &AnswerCard::ToastText)
      .Field("Toast", &AnswerCard::Toast);
  registry.Add<StoreNotice>("StoreNotice").Field("Toast", &StoreNotice::Toast);
}

}  // namespace velmora
