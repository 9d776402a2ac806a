/*
 * Fades its text in and out in one sequence begun by Start, then destroys its own object.
 */
#include "oracle/CountdownScript2.h"

#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Text.h"
#include "oracle/FadeTime.h"

namespace velmora {

void CountdownScript2::Start() {
  myText = GetComponent<engine::Text>();
  // First among its siblings, so it floats behind the rest of the panel.
  GetObject().SetAsFirstSibling();
  StartSequence(FadeandDestroy());
}

void CountdownScript2::OnDisable() {
  engine::Destroy(&GetObject());
}

engine::Sequence CountdownScript2::FadeandDestroy() {
  engine::Color color = myText->GetColor();
  color.a = 1;
  myText->SetColor(color);
  // The instant fade to 0 gives the timed fade-in its starting point.
  myText->CrossFadeAlpha(0, 0, true);
  myText->CrossFadeAlpha(1, kFadeTime, false);
  co_await engine::WaitForSeconds(kFadeTime);
  // Starts the fade-out from full alpha, even if the fade-in ended slightly short of it.
  myText->CrossFadeAlpha(1, 0, true);
  myText->CrossFadeAlpha(0, kFadeTime, false);
  co_await engine::WaitForSeconds(kFadeTime);
  engine::Destroy(&GetObject());
}

}  // namespace velmora
