/*
 * Fills the component registry by handing it to the registration function of each area of the app
 * in turn. A new area needs its own call here before layouts can name its components.
 */
#include "AppComponents.h"

#include "ads/AdsComponents.h"
#include "effects/EffectsComponents.h"
#include "lives/LivesComponents.h"
#include "oracle/OracleComponents.h"
#include "readings/ReadingsComponents.h"
#include "shell/NavigationComponents.h"
#include "shell/ShellLinkComponents.h"

namespace velmora {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
  RegisterNavigationComponents(registry);
  RegisterOracleComponents(registry);
  RegisterShellLinkComponents(registry);
  RegisterAdsComponents(registry);
  RegisterEffectsComponents(registry);
  RegisterLivesComponents(registry);
  RegisterReadingsComponents(registry);
}

}  // namespace velmora
