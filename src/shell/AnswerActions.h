#pragma once
// What the answer group offers besides going back: asking again with the same category, sharing
// the sentence, and making a card of it (AnswerCard.h). All three do nothing until the answer has
// faded in, as the back key does, so a new countdown never starts behind an open back-key gate.
// While the group shows, the panel's other back button and the ad status line step aside: one way
// back, nothing over the answer.

#include "engine/core/Component.h"

namespace engine {
class Object;
class Text;
}  // namespace engine

namespace velmora {

class AnswerCard;
class MagicController;
class MenuController;
class ShareScript2;

class AnswerActions : public engine::Behaviour<AnswerActions> {
 public:
  MenuController* Menu = nullptr;
  ShareScript2* Share = nullptr;
  MagicController* Magic = nullptr;
  AnswerCard* Card = nullptr;
  engine::Text* Cevap = nullptr;
  engine::Object* CevapBackBTN = nullptr;
  engine::Object* AlertText = nullptr;

  void AskAgain();
  void ShareAnswer();
  void MakeCard();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  static bool AnswerShown();
};

}  // namespace velmora
