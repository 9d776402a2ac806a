/*
 * Gates the answer group's three actions on the scene identifier, then passes each to the
 * component that does the work. Showing and hiding the group also swaps the panel's other back
 * button and the status line out and in.
 */
#include "shell/AnswerActions.h"

#include <ctime>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "oracle/MagicController.h"
#include "shell/AnswerCard.h"
#include "shell/MenuController.h"
#include "shell/ShareScript2.h"
#include "shell/StoredLanguage.h"

namespace velmora {

// The ask sequence sets this identifier only after the fade's wait, so a press during the fade
// does nothing.
bool AnswerActions::AnswerShown() {
  return MenuController::CurrentScene == "Cevap Screen";
}

void AnswerActions::AskAgain() {
  if (AnswerShown()) Menu->AskAgainFunc();
}

void AnswerActions::ShareAnswer() {
  if (AnswerShown()) Share->ShareAnswer(Cevap->GetText());
}

void AnswerActions::MakeCard() {
  if (!AnswerShown()) return;
  // The sentence shows in the stored language: the Cevap panel has no language switch.
  Card->Make(Cevap->GetText(), Magic->GeneralChosen(),
             ReadStoredLanguage() == StoredLanguage::English,
             static_cast<std::int64_t>(std::time(nullptr)));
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
