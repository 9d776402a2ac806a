#pragma once
// Registers every component of the app with the layout's component registry.

namespace engine {
class ComponentRegistry;
}

namespace velmora {

void RegisterAppComponents(engine::ComponentRegistry& registry);

}  // namespace velmora
