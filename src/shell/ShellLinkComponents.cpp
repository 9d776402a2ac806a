#include "shell/ShellLinkComponents.h"

#include "engine/layout/ComponentRegistry.h"
#include "shell/LanguageController.h"
#include "shell/LanguageTextController.h"

namespace velmora {

void RegisterShellLinkComponents(engine::ComponentRegistry& registry) {
  registry.Add<LanguageController>("LanguageController")
      .Operation("LanguageValChanger", &LanguageController::LanguageValChanger);
  registry.Add<LanguageTextController>("LanguageTextController")
      .Operation("TextChanger", &LanguageTextController::TextChanger);
}

}  // namespace velmora
