/*
 * Converts between the language enum and one integer preference; reading and storing must keep the
 * same two numbers, or a choice would come back changed.
 */
#include "shell/StoredLanguage.h"

#include "engine/prefs/PrefStore.h"

namespace velmora {

StoredLanguage ReadStoredLanguage() {
  switch (engine::Prefs().GetInt("LangEN", 0)) {
    case 0:
      return StoredLanguage::Turkish;
    case 1:
      return StoredLanguage::English;
    default:
      return StoredLanguage::Neither;
  }
}

void StoreLanguage(StoredLanguage language) {
  if (language != StoredLanguage::Neither)
    engine::Prefs().SetInt("LangEN", language == StoredLanguage::English ? 1 : 0);
}

}  // namespace velmora
