/*
 * Hides the object at whichever comes first: the end of the timed sequence or the noted panel
 * going inactive.
 */
#include "effects/ShowBriefly.h"

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace velmora {

void ShowBriefly::Show() {
  shownOver_ = nullptr;
  // The last active panel in the list wins; with none, only the time ends the toast.
  for (engine::Object* panel : panels)
    if (panel->ActiveInHierarchy()) shownOver_ = panel;
  StopAllSequences();
  GetObject().SetActive(true);
  StartSequence(ShowIE());
}

void ShowBriefly::Update() {
  if (shownOver_ && !shownOver_->ActiveInHierarchy()) GetObject().SetActive(false);
}

void ShowBriefly::FadeTo(float alpha, float duration) {
  for (const auto& component : GetObject().Components())
    if (auto* graphic = dynamic_cast<engine::Graphic*>(component.get()))
      graphic->CrossFadeAlpha(alpha, duration, true);
}

engine::Sequence ShowBriefly::ShowIE() {
  // Undoes a fade that an earlier Show began. By default the object hides after 1.5 + 0.3 = 1.8
  // seconds.
  FadeTo(1, 0);
  co_await engine::WaitForSecondsRealtime(seconds);
  FadeTo(0, fade);
  co_await engine::WaitForSecondsRealtime(fade);
  GetObject().SetActive(false);
}

}  // namespace velmora
