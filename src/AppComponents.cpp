#include "AppComponents.h"

#include "effects/EffectsComponents.h"
#include "shell/ShellLinkComponents.h"

namespace velmora {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
  RegisterEffectsComponents(registry);
  RegisterShellLinkComponents(registry);
}

}  // namespace velmora
