#pragma once

namespace engine {
class ComponentRegistry;
}

namespace velmora {

// MenuController and BeeperController for layout files.
void RegisterNavigationComponents(engine::ComponentRegistry& registry);

}  // namespace velmora
