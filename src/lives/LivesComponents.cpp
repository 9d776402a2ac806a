/*
 * Ties the names a layout uses for the lives components to their C++ types and, for two of them,
 * to the members behind each field and operation name.
 */
#include "lives/LivesComponents.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lives/EnergyDisplay.h"
#include "lives/LifeSystemController.h"
#include "lives/VitalonBehaviour.h"

namespace velmora {

// The compiler checks the member pointers but not the quoted names: a changed string still builds,
// yet no longer matches a layout that uses the old one.
void RegisterLivesComponents(engine::ComponentRegistry& registry) {
  // Nothing to bind: it builds its value components itself once the clock has been read.
  registry.Add<VitalonBehaviour>("VitalonBehaviour");
  registry.Add<LifeSystemController>("LifeSystemController")
      .Field("CurrentLifeAmountText", &LifeSystemController::CurrentLifeAmountText)
      .Field("LifeTimeLeftText", &LifeSystemController::LifeTimeLeftText)
      .Field("LifeTimeLeftSlider", &LifeSystemController::LifeTimeLeftSlider)
      .Field("AddLifeText", &LifeSystemController::AddLifeText)
      .Field("AddLifeBtnText", &LifeSystemController::AddLifeBtnText)
      .Operation("AddLife", &LifeSystemController::AddLife)
      .Operation("AddtoMaxLifeButtonClicked", &LifeSystemController::AddtoMaxLifeButtonClicked)
      .Operation("AddMaximumLife", &LifeSystemController::AddMaximumLife);
  // LifeTimeLeftSlider here is EnergyDisplay's own member, separate from the controller's field of
  // that name.
  registry.Add<EnergyDisplay>("EnergyDisplay")
      .Field("EnergyPips", &EnergyDisplay::EnergyPips)
      .Field("FreeLifeBTN", &EnergyDisplay::FreeLifeBTN)
      .Field("NextLifeCaption", &EnergyDisplay::NextLifeCaption)
      .Field("LifeTimeLeftSlider", &EnergyDisplay::LifeTimeLeftSlider)
      .Field("TipTimeLeftText", &EnergyDisplay::TipTimeLeftText);
}

}  // namespace velmora
