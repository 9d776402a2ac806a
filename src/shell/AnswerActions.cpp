/*
 * Lets the user ask again or share only while an answer is shown, and hides the back button and
 * alert text while enabled.
 */
#include "shell/AnswerActions.h"

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "shell/MenuController.h"
#include "shell/ShareScript2.h"

namespace velmora {

// MagicController sets this identifier once its fade has ended.
bool AnswerActions::AnswerShown() {
  return MenuController::CurrentScene == "Cevap Screen";
}

void AnswerActions::AskAgain() {
  if (AnswerShown()) Menu->AskAgainFunc();
}

void AnswerActions::ShareAnswer() {
  if (AnswerShown()) Share->ShareAnswer(Cevap->GetText());
}

void AnswerActions::OnEnable() {
  CevapBackBTN->SetActive(false);
  AlertText->SetActive(false);
}

void AnswerActions::OnDisable() {
  CevapBackBTN->SetActive(true);
  AlertText->SetActive(true);
}

}  // namespace velmora
