#include "shell/NavigationComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "shell/AnswerActions.h"
#include "shell/BeeperController.h"
#include "shell/MenuController.h"
#include "shell/MotionSwitch.h"
#include "shell/ShareScript2.h"
#include "shell/SoundSwitches.h"

namespace velmora {

void RegisterNavigationComponents(engine::ComponentRegistry& registry) {
  registry.Add<MenuController>("MenuController")
      .Field("TitleCanvas", &MenuController::TitleCanvas)
      .Required("TitleUICanvas", &MenuController::TitleUICanvas)
      .Required("StartUICanvas", &MenuController::StartUICanvas)
      .Required("ExtrasUICanvas", &MenuController::ExtrasUICanvas)
      .Required("AboutUICanvas", &MenuController::AboutUICanvas)
      .Required("CevapUICanvas", &MenuController::CevapUICanvas)
      .Required("Click", &MenuController::Click)
      .Required("Beeper", &MenuController::Beeper)
      .Field("BGMusic", &MenuController::BGMusic)
      .Required("VersionTxt", &MenuController::VersionTxt)
      .Required("TipText", &MenuController::TipText)
      .Required("NewGameBTN", &MenuController::NewGameBTN)
      .Required("Background", &MenuController::Background)
      .Field("CevapBTN", &MenuController::CevapBTN)
      .Required("CevapBTG2", &MenuController::CevapBTG2)
      .Operation("OpenTitleScene", &MenuController::OpenTitleScene)
      .Operation("OpenStartScene", &MenuController::OpenStartScene)
      .Operation("OpenCevapScene", &MenuController::OpenCevapScene)
      .Operation("OpenExtrasScene", &MenuController::OpenExtrasScene)
      .Operation("OpenAboutScene", &MenuController::OpenAboutScene)
      .Operation("StartBackFunc", &MenuController::StartBackFunc)
      .Operation("ExtrasBackFunc", &MenuController::ExtrasBackFunc)
      .Operation("AboutBackFunc", &MenuController::AboutBackFunc)
      .Operation("CevapBackFunc", &MenuController::CevapBackFunc)
      .Operation("Cevap2BackFunc", &MenuController::Cevap2BackFunc)
      .Operation("AskAgainFunc", &MenuController::AskAgainFunc)
      .Operation("ExitGame", &MenuController::ExitGame)
      .Operation("ClickSound", &MenuController::ClickSound);
  registry.Add<BeeperController>("BeeperController");
  registry.Add<AnswerActions>("AnswerActions")
      .Field("Menu", &AnswerActions::Menu)
      .Field("Share", &AnswerActions::Share)
      .Field("Cevap", &AnswerActions::Cevap)
      .Field("CevapBackBTN", &AnswerActions::CevapBackBTN)
      .Field("AlertText", &AnswerActions::AlertText)
      .Operation("AskAgain", &AnswerActions::AskAgain)
      .Operation("ShareAnswer", &AnswerActions::ShareAnswer);
  registry.Add<SoundSwitches>("SoundSwitches")
      .Required("MusicTog", &SoundSwitches::MusicTog)
      .Required("SoundTog", &SoundSwitches::SoundTog)
      .Required("BGMusic", &SoundSwitches::BGMusic)
      .Operation("MusicChanged", &SoundSwitches::MusicChanged)
      .Operation("SoundChanged", &SoundSwitches::SoundChanged);
  registry.Add<MotionSwitch>("MotionSwitch")
      .Required("MotionTog", &MotionSwitch::MotionTog)
      .Operation("MotionChanged", &MotionSwitch::MotionChanged);
}

}  // namespace velmora
