#include "shell/LanguageController.h"

#include <string>

#include "engine/core/Application.h"
#include "engine/prefs/PrefStore.h"
#include "engine/ui/Slider.h"

namespace velmora {

void LanguageController::Start() {
  engine::PrefStore& prefs = engine::Prefs();
  // The phone's language is asked once per installation; from then on only the slider decides.
  if (prefs.GetInt("LanguageCheck", 0) == 0) {
    const std::string language = engine::Application::SystemLanguage();
    if (language == "tr") {
      prefs.SetInt("LangEN", 0);
    } else if (language == "en") {
      prefs.SetInt("LangEN", 1);
    }
    prefs.SetInt("LanguageCheck", 1);
  }
  // Only shown here, not stored again: an absent flag stays absent.
  auto* slider = GetComponent<engine::Slider>();
  const int langEN = prefs.GetInt("LangEN", 0);
  if (langEN == 1) {
    slider->SetValueWithoutNotify(1.0f);
  } else if (langEN == 0) {
    slider->SetValueWithoutNotify(0.0f);
  }
}

void LanguageController::LanguageValChanger(float Value) {
  if (Value == 0.0f) {
    engine::Prefs().SetInt("LangEN", 0);
  } else if (Value == 1.0f) {
    engine::Prefs().SetInt("LangEN", 1);
  }
}

}  // namespace velmora
