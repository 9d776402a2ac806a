#include "AppComponents.h"

#include "effects/EffectsComponents.h"

namespace velmora {

void RegisterAppComponents(engine::ComponentRegistry& registry) {
  RegisterEffectsComponents(registry);
}

}  // namespace velmora
