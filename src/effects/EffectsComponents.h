#pragma once
// Registers the visual effects with the layout's component registry.

namespace engine {
class ComponentRegistry;
}

namespace velmora {

void RegisterEffectsComponents(engine::ComponentRegistry& registry);

}  // namespace velmora
