#include "lives/LivesComponents.h"

#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lives/LifeSystemController.h"
#include "lives/VitalonBehaviour.h"

namespace velmora {

void RegisterLivesComponents(engine::ComponentRegistry& registry) {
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
}

}  // namespace velmora
