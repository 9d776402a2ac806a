#pragma once

namespace engine {
class ComponentRegistry;
}

namespace velmora {

// ReklamScript for layout files.
void RegisterAdsComponents(engine::ComponentRegistry& registry);

}  // namespace velmora
