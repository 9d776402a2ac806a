#pragma once

namespace engine {
class ComponentRegistry;
}

namespace velmora {

// ReadingsPanel and ReadingRow for layout files.
void RegisterReadingsComponents(engine::ComponentRegistry& registry);

}  // namespace velmora
