#pragma once
// Registers the lives components with the layout's component registry.

namespace engine {
class ComponentRegistry;
}

namespace velmora {

// VitalonBehaviour (no fields) and LifeSystemController (its five labels and slider; AddLife,
// AddtoMaxLifeButtonClicked, AddMaximumLife(int)).
void RegisterLivesComponents(engine::ComponentRegistry& registry);

}  // namespace velmora
