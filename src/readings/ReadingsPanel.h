#pragma once
// The My readings panel: the kept answers, newest first, one row each (the moment in the
// device's way of writing dates, a mark for the category, the sentence, a card button and a share
// button), in a list that scrolls; a line saying there are none yet; and a clear button that asks
// once before it deletes them all.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class Object;
class ScrollView;
}  // namespace engine

namespace velmora {

class AnswerCard;
class ShareScript2;
class ShowBriefly;

class ReadingsPanel : public engine::Behaviour<ReadingsPanel> {
 public:
  engine::ScrollView* List = nullptr;
  // Copied once per reading; carries a ReadingRow and the labels ReadingDate, ReadingMark and
  // ReadingText, and the buttons CardReadingBTN and ShareReadingBTN (with the word that names it,
  // ShareReadingText).
  engine::Object* RowTemplate = nullptr;
  engine::Object* EmptyText = nullptr;
  engine::Object* ClearReadingsBTN = nullptr;
  engine::Object* ClearConfirm = nullptr;
  ShareScript2* Share = nullptr;
  // Makes a row's answer card.
  AnswerCard* Card = nullptr;
  // Said after a row's sentence was shared (copied, on the desktop); optional.
  ShowBriefly* CopiedToast = nullptr;
  // Layout units between rows.
  float rowGap = 12;

  void AskClear();
  void ConfirmClear();
  void CancelClear();
  // The rows again from the store, scrolled to the top.
  void Rebuild();

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void ShowConfirm(bool shown);

  std::vector<engine::Object*> rows_;
};

}  // namespace velmora
