#include "AppComponents.h"

namespace velmora {

void RegisterAppComponents(engine::ComponentRegistry&) {}

}  // namespace velmora
