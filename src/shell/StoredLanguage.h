#pragma once
// The language the player chose, as stored in the preference "LangEN": 0 is Turkish, 1 English.
// An absent entry reads as Turkish. Any other number (a store edited by hand, or written by a
// later version) is neither: every reader then leaves what it shows as it is.

namespace velmora {

enum class StoredLanguage { Turkish, English, Neither };

StoredLanguage ReadStoredLanguage();
// Stores 0 or 1; Neither stores nothing.
void StoreLanguage(StoredLanguage language);

}  // namespace velmora
