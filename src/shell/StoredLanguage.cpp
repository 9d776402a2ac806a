#include "shell/StoredLanguage.h"

#include "engine/core/Application.h"
#include "engine/prefs/PrefStore.h"

namespace velmora {
namespace {

// Every text the app shows is chosen by reading or storing the flag, so the platform's idea of
// the screen's language (a web page's lang) follows from here.
StoredLanguage Shown(StoredLanguage language) {
  if (language != StoredLanguage::Neither)
    engine::Application::SetDisplayLanguage(language == StoredLanguage::English ? "en" : "tr");
  return language;
}

}  // namespace

StoredLanguage ReadStoredLanguage() {
  switch (engine::Prefs().GetInt("LangEN", 0)) {
    case 0:
      return Shown(StoredLanguage::Turkish);
    case 1:
      return Shown(StoredLanguage::English);
    default:
      return StoredLanguage::Neither;
  }
}

void StoreLanguage(StoredLanguage language) {
  if (language != StoredLanguage::Neither)
    engine::Prefs().SetInt("LangEN", language == StoredLanguage::English ? 1 : 0);
  Shown(language);
}

}  // namespace velmora
