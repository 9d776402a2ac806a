/*
 * Overwrites static state that would otherwise carry over into the next start within one process.
 */
#include "AppStatics.h"

#include "ads/ReklamScript.h"
#include "lives/BuildSecrets.h"
#include "lives/SecurePrefs.h"
#include "lives/VitalonManager.h"
#include "shell/MenuController.h"

namespace velmora {

void ResetAppStatics() {
  VitalonManager::ResetForTests();
  MenuController::CurrentScene = "Title Screen";
  // Clears the pointer only; the object is not destroyed here.
  ReklamScript::Instance = nullptr;
  SecurePrefs::strPassword = buildsecrets::SecurePrefsDefaultPassword;
  SecurePrefs::strSalt = buildsecrets::SecurePrefsDefaultSalt;
  SecurePrefs::hasSetPassword = false;
}

}  // namespace velmora
