#pragma once

namespace engine {
class ComponentRegistry;
}

namespace velmora {

// MagicController, CountdownScript and CountdownScript2 for layout files.
void RegisterOracleComponents(engine::ComponentRegistry& registry);

}  // namespace velmora
