#include "AppComponents.h"

#include "ads/AdsComponents.h"
#include "effects/EffectsComponents.h"
#include "lives/LivesComponents.h"
#include "shell/ShellLinkComponents.h"

namespace velmora {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
  RegisterEffectsComponents(registry);
  RegisterShellLinkComponents(registry);
  RegisterAdsComponents(registry);
  RegisterLivesComponents(registry);
}

}  // namespace velmora
