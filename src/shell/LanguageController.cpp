#include "shell/LanguageController.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Slider.h"
#include "shell/StoredLanguage.h"

namespace velmora {
namespace {

void Choose(StoredLanguage language) {
  StoreLanguage(language);
  LanguageController::OnLanguageChanged.Invoke();
}

}  // namespace

void LanguageController::FirstRunChoice() {
  engine::PrefStore& prefs = engine::Prefs();
  // The phone's language is asked once per installation; from then on only the slider decides.
  if (prefs.GetInt("LanguageCheck", 0) != 0) return;
  const std::string language = engine::Application::SystemLanguage();
  if (language == "tr") {
    Choose(StoredLanguage::Turkish);
  } else if (language == "en") {
    Choose(StoredLanguage::English);
  }
  prefs.SetInt("LanguageCheck", 1);
}

void LanguageController::OnEnable() {
  // The app makes the choice at start; a screen without the menu still gets it here.
  FirstRunChoice();
  // Only shown here, not stored again: an absent flag stays absent.
  auto* slider = GetComponent<engine::Slider>();
  const StoredLanguage stored = ReadStoredLanguage();
  if (stored == StoredLanguage::English) {
    slider->SetValueWithoutNotify(1.0f);
  } else if (stored == StoredLanguage::Turkish) {
    slider->SetValueWithoutNotify(0.0f);
  }
}

void LanguageController::LanguageValChanger(float Value) {
  if (Value == 0.0f) {
    Choose(StoredLanguage::Turkish);
  } else if (Value == 1.0f) {
    Choose(StoredLanguage::English);
  }
}

}  // namespace velmora
