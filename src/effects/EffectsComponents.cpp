/*
 * Ties the names used in layouts to the effects' members, so that values can be set and operations
 * called by name.
 */
#include "effects/EffectsComponents.h"

#include "effects/DestroyObject.h"
#include "effects/LetterSpacer.h"
#include "effects/ShiningItem.h"
#include "effects/ShowBriefly.h"
#include "engine/layout/ComponentRegistry.h"

namespace velmora {

void RegisterEffectsComponents(engine::ComponentRegistry& registry) {
  // sr and IsDisabled are left out because the component sets both itself, in Start and OnDisable.
  registry.Add<ShiningItem>("ShiningItem")
      .Field("shiningTime", &ShiningItem::shiningTime)
      .Field("width", &ShiningItem::width)
      .Field("WaitTime", &ShiningItem::WaitTime);
  registry.Add<DestroyObject>("DestroyObject")
      .Field("destroyWhenHidden", &DestroyObject::destroyWhenHidden)
      .Operation("DestroyEvent", &DestroyObject::DestroyEvent);
  // Bound through the accessors, not as a field: the setter marks the mesh dirty, without which a
  // new spacing would not show.
  registry.Add<LetterSpacer>("LetterSpacer")
      .Field("useRichText", &LetterSpacer::useRichText)
      .Property("m_spacing", &LetterSpacer::spacing);
  registry.Add<ShowBriefly>("ShowBriefly")
      .Field("seconds", &ShowBriefly::seconds)
      .Field("fade", &ShowBriefly::fade)
      .Field("panels", &ShowBriefly::panels)
      .Operation("Show", &ShowBriefly::Show);
}

}  // namespace velmora
