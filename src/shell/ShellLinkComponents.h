#pragma once

namespace engine {
class ComponentRegistry;
}

namespace velmora {

// LanguageController, LanguageTextController and ShareScript2 for layout files.
void RegisterShellLinkComponents(engine::ComponentRegistry& registry);

}  // namespace velmora
