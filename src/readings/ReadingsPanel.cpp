#include "readings/ReadingsPanel.h"

#include <algorithm>

#include "effects/ShowBriefly.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "readings/ReadingRow.h"
#include "shell/AnswerCard.h"
#include "shell/ShareScript2.h"
#include "shell/StoredLanguage.h"

namespace velmora {
namespace {

// The marks of the two categories: the colour of their particles, and their toggle's word.
struct Mark {
  engine::Color color;
  const char* english;
  const char* turkish;
};

Mark MarkOf(const std::string& category) {
  if (category == "love") return {engine::Color::FromBytes(255, 158, 196, 255), "LOVE", "AŞK"};
  return {engine::Color::FromBytes(243, 213, 138, 255), "GENERAL", "GENEL"};
}

template <class T>
T* Part(engine::Object& row, const char* name) {
  engine::Object* part = row.Find(name);
  return part ? part->GetComponent<T>() : nullptr;
}

}  // namespace

void ReadingsPanel::OnEnable() {
  ShowConfirm(false);
  Rebuild();
}

void ReadingsPanel::OnDisable() {
  ShowConfirm(false);
}

void ReadingsPanel::AskClear() {
  ShowConfirm(true);
}

void ReadingsPanel::CancelClear() {
  ShowConfirm(false);
}

void ReadingsPanel::ConfirmClear() {
  // Only the question's own yes clears: a tap that reaches the button some other way is ignored.
  if (!ClearConfirm->ActiveSelf()) return;
  engine::Prefs().ClearReadings();
  ShowConfirm(false);
  Rebuild();
}

void ReadingsPanel::ShowConfirm(bool shown) {
  ClearConfirm->SetActive(shown);
  // The list under the question stays where it is: no drag, wheel or arrow moves it.
  List->SetInteractable(!shown);
}

void ReadingsPanel::Rebuild() {
  for (engine::Object* row : rows_) engine::Destroy(row);
  rows_.clear();
  engine::Object& content = *List->content;
  engine::Platform* platform = engine::Application::GetPlatform();
  // The category's word in the language the panel is shown in.
  const bool english = ReadStoredLanguage() == StoredLanguage::English;
  float top = 0;
  for (const engine::Reading& reading : engine::Prefs().Readings()) {
    engine::Object* row = engine::Instantiate(*RowTemplate, &content);
    row->GetComponent<ReadingRow>()->reading = reading;
    const Mark mark = MarkOf(reading.category);
    if (auto* dot = Part<engine::Image>(*row, "ReadingMark")) dot->SetColor(mark.color);
    if (auto* date = Part<engine::Text>(*row, "ReadingDate")) {
      date->SetText(std::string(english ? mark.english : mark.turkish) + "  \u00b7  " +
                    (platform ? platform->LocalDateTime(reading.at) : std::string()));
    }
    float height = row->rect.size.y;
    if (auto* text = Part<engine::Text>(*row, "ReadingText")) {
      text->SetText(reading.text);
      // The sentence's label grows to its lines; the row with it, never below its own height.
      const float lines = text->PreferredSize().y;
      const float extra = std::max(0.0f, lines - engine::RectSize(text->GetObject()).y);
      text->GetObject().rect.size.y += extra;
      height += extra;
    }
    if (auto* card = Part<engine::Button>(*row, "CardReadingBTN")) {
      // Named by its word and, as the share button, by the sentence it makes the card of.
      card->subject = row->Find("ReadingText");
      // The card of the reading as it was given: its category, language and moment.
      card->onClick.Add([this, row] {
        if (const auto* kept = row->GetComponent<ReadingRow>())
          Card->Make(kept->reading.text, kept->reading.category != "love",
                     kept->reading.language == "en", kept->reading.at);
      });
    }
    if (auto* share = Part<engine::Button>(*row, "ShareReadingBTN")) {
      // Named by its word, not by its arrow, and by the sentence it shares, which is then read
      // there only: among the rows' share buttons a listener hears which is which.
      share->label = row->Find("ShareReadingBTN/ShareReadingText");
      share->subject = row->Find("ReadingText");
      share->onClick.Add([this, row] {
        if (auto* kept = row->GetComponent<ReadingRow>()) Share->ShareAnswer(kept->reading.text);
        if (CopiedToast) CopiedToast->Show();
      });
    }
    row->rect.size.y = height;
    row->localPosition.y = -top;
    top += height + rowGap;
    rows_.push_back(row);
  }
  content.rect.size.y = rows_.empty() ? 0 : top - rowGap;
  EmptyText->SetActive(rows_.empty());
  // Nothing to clear: the button stays in its place, greyed.
  if (auto* clear = ClearReadingsBTN->GetComponent<engine::Button>())
    clear->SetInteractable(!rows_.empty());
  List->SetOffset(0);
}

}  // namespace velmora
