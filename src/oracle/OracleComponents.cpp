/*
 * Makes the three countdown and answer components available to layout files under fixed names. For
 * each type it ties a text key to a public member, so a layout can fill pointers and prompt lists
 * and bind events to the listed operations. The keys are plain strings: renaming a member leaves
 * its key as it was, and changing a key means changing the layouts that use it.
 */
#include "oracle/OracleComponents.h"

#include "engine/audio/AudioSource.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "oracle/CountdownScript.h"
#include "oracle/CountdownScript2.h"
#include "oracle/MagicController.h"

namespace velmora {

void RegisterOracleComponents(engine::ComponentRegistry& registry) {
  // Two materials are required because the toggle handlers read entries 0 and 1 with at(), which
  // throws on a shorter list.
  registry.Add<MagicController>("MagicController")
      .Field("Cevap", &MagicController::Cevap)
      .Field("GenelTog", &MagicController::GenelTog)
      .Field("AskTog", &MagicController::AskTog)
      .Field("SmokeEffect", &MagicController::SmokeEffect)
      .Field("CevapUICanvas", &MagicController::CevapUICanvas)
      .Field("Background", &MagicController::Background)
      .Field("CevapBTN", &MagicController::CevapBTN)
      .Field("CevapBTG2", &MagicController::CevapBTG2)
      .Required("myMaterials", &MagicController::myMaterials, 2)
      .Field("myParticleSys", &MagicController::myParticleSys)
      .Field("PoofSound", &MagicController::PoofSound)
      .Field("Beeper", &MagicController::Beeper)
      .Operation("AskCevapVer", &MagicController::AskCevapVer)
      .Operation("GenelToggleRetriever", &MagicController::GenelToggleRetriever)
      .Operation("AskToggleRetriever", &MagicController::AskToggleRetriever);
  // Each language needs four texts: entries 0 to 2 float during the count and entry 3 closes it.
  registry.Add<CountdownScript>("CountdownScript")
      .Field("TextsTR", &CountdownScript::TextsTR)
      .MinItems("TextsTR", 4)
      .Field("TextsEN", &CountdownScript::TextsEN)
      .MinItems("TextsEN", 4)
      .Field("CountdownText", &CountdownScript::CountdownText)
      .Field("FadingText", &CountdownScript::FadingText)
      .Field("CevapVerBTN", &CountdownScript::CevapVerBTN)
      .Field("Countdown", &CountdownScript::Countdown)
      .Field("Beeper", &CountdownScript::Beeper)
      .Field("CevapUICanvas", &CountdownScript::CevapUICanvas);
  // No fields to fill: its only member is private.
  registry.Add<CountdownScript2>("CountdownScript2");
}

}  // namespace velmora
