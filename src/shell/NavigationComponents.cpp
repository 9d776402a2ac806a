/*
 * Gives layout files their names for the menu, the sound and motion switches and the answer's
 * buttons: a Field name leads to a data member the layout fills, an Operation name to a method it
 * can call. The compiler checks the member pointers but not the strings, so a renamed C++ member
 * can keep its string, while a changed string breaks the layouts that use it.
 */
#include "shell/NavigationComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "oracle/MagicController.h"
#include "shell/AnswerActions.h"
#include "shell/AnswerCard.h"
#include "shell/BeeperController.h"
#include "shell/MenuController.h"
#include "shell/MotionSwitch.h"
#include "shell/ShareScript2.h"
#include "shell/SoundSwitches.h"

namespace velmora {

void RegisterNavigationComponents(engine::ComponentRegistry& registry) {
  // The object pointers start null and MenuController uses them unchecked, VersionTxt as early as
  // Start, so a layout has to set them. The two origBGColor members are left out because the
  // constructor sets them. CevapBackFunc leaves the answer group as it is, while Cevap2BackFunc
  // hides it first.
  registry.Add<MenuController>("MenuController")
      .Field("TitleCanvas", &MenuController::TitleCanvas)
      .Field("TitleUICanvas", &MenuController::TitleUICanvas)
      .Field("StartUICanvas", &MenuController::StartUICanvas)
      .Field("ExtrasUICanvas", &MenuController::ExtrasUICanvas)
      .Field("AboutUICanvas", &MenuController::AboutUICanvas)
      .Field("CevapUICanvas", &MenuController::CevapUICanvas)
      .Field("ReadingsUICanvas", &MenuController::ReadingsUICanvas)
      .Field("Click", &MenuController::Click)
      .Field("Beeper", &MenuController::Beeper)
      .Field("BGMusic", &MenuController::BGMusic)
      .Field("VersionTxt", &MenuController::VersionTxt)
      .Field("TipText", &MenuController::TipText)
      .Field("NewGameBTN", &MenuController::NewGameBTN)
      .Field("Background", &MenuController::Background)
      .Field("CevapBTN", &MenuController::CevapBTN)
      .Field("CevapBTG2", &MenuController::CevapBTG2)
      .Operation("OpenTitleScene", &MenuController::OpenTitleScene)
      .Operation("OpenStartScene", &MenuController::OpenStartScene)
      .Operation("OpenCevapScene", &MenuController::OpenCevapScene)
      .Operation("OpenExtrasScene", &MenuController::OpenExtrasScene)
      .Operation("OpenAboutScene", &MenuController::OpenAboutScene)
      .Operation("OpenReadingsScene", &MenuController::OpenReadingsScene)
      .Operation("StartBackFunc", &MenuController::StartBackFunc)
      .Operation("ExtrasBackFunc", &MenuController::ExtrasBackFunc)
      .Operation("AboutBackFunc", &MenuController::AboutBackFunc)
      .Operation("ReadingsBackFunc", &MenuController::ReadingsBackFunc)
      .Operation("CevapBackFunc", &MenuController::CevapBackFunc)
      .Operation("Cevap2BackFunc", &MenuController::Cevap2BackFunc)
      .Operation("AskAgainFunc", &MenuController::AskAgainFunc)
      .Operation("ExitGame", &MenuController::ExitGame)
      .Operation("ClickSound", &MenuController::ClickSound);
  registry.Add<BeeperController>("BeeperController");
  registry.Add<AnswerActions>("AnswerActions")
      .Field("Menu", &AnswerActions::Menu)
      .Field("Share", &AnswerActions::Share)
      .Field("Magic", &AnswerActions::Magic)
      .Field("Card", &AnswerActions::Card)
      .Field("Cevap", &AnswerActions::Cevap)
      .Field("CevapBackBTN", &AnswerActions::CevapBackBTN)
      .Field("AlertText", &AnswerActions::AlertText)
      .Operation("AskAgain", &AnswerActions::AskAgain)
      .Operation("ShareAnswer", &AnswerActions::ShareAnswer)
      .Operation("MakeCard", &AnswerActions::MakeCard);
  // Awake already writes to both toggles, so they must be set by then; BGMusic is first needed
  // when the music switch moves.
  registry.Add<SoundSwitches>("SoundSwitches")
      .Field("MusicTog", &SoundSwitches::MusicTog)
      .Field("SoundTog", &SoundSwitches::SoundTog)
      .Field("BGMusic", &SoundSwitches::BGMusic)
      .Operation("MusicChanged", &SoundSwitches::MusicChanged)
      .Operation("SoundChanged", &SoundSwitches::SoundChanged);
  // Awake sets the toggle without notifying, so a switch bound to MotionChanged stores nothing at
  // start. With no stored choice and a system that asks for less motion it shows on, yet the
  // preference stays absent and the system still decides next time.
  registry.Add<MotionSwitch>("MotionSwitch")
      .Field("MotionTog", &MotionSwitch::MotionTog)
      .Operation("MotionChanged", &MotionSwitch::MotionChanged);
}

}  // namespace velmora
