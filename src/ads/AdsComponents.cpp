/*
 * Makes ReklamScript known to the component registry under string names, binding two of its
 * members as fields and one method as an operation.
 */
#include "ads/AdsComponents.h"

#include "ads/ReklamScript.h"
#include "effects/ShiningItem.h"
#include "engine/layout/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace velmora {

void RegisterAdsComponents(engine::ComponentRegistry& registry) {
  registry.Add<ReklamScript>("ReklamScript")
      .Field("AlertText", &ReklamScript::AlertText)
      .Field("FreeLifeShine", &ReklamScript::FreeLifeShine)
      .Operation("HediyeliReklamBaslat", &ReklamScript::HediyeliReklamBaslat);
}

}  // namespace velmora
