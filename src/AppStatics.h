#pragma once
// The app's process-wide statics stay where the app's classes keep them (the screen's name in
// MenuController::CurrentScene, the lives runtime with its energy table and events, the store's
// password, ReklamScript::Instance). ResetAppStatics puts every one back as a fresh process has
// it, for a test that starts the app again in the same process.

namespace velmora {

void ResetAppStatics();

}  // namespace velmora
