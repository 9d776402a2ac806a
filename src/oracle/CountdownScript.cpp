#include "oracle/CountdownScript.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shell/StoredLanguage.h"

namespace velmora {
namespace {

// Between an upright prompt and the screen's edge, in layout units.
constexpr float kPromptMargin = 12;

}  // namespace

CountdownScript::CountdownScript()
    : TextsTR{"Kapat gözlerini...", "Konsantre ol...", "Hmm, işte buldum...",
              "Hazır hissettiğinde cevabı görmek için cevabı gör tuşuna basabilirsin."},
      TextsEN{"Close your eyes...", "Concentrate...", "Hmm, I found it...",
              "You can press the answer button to see your magical answer when you're ready."},
      RightCorner{170, 133, 0},
      LeftCorner{-150, 94, 0},
      RightLowerCorner{170, 29, 0} {}

void CountdownScript::OnEnable() {
  CevapVerBTN->GetObject().SetActive(true);
  CevapVerBTN->SetInteractable(false);
  // The previous run left 0 here, which would end the new one at once.
  Deger = 10;
  CountdownText->SetText(std::to_string(Deger));
  StartSequence(CountdownFunc());
}

// The countdown's sound belongs to its run: leaving the panel ends it, so that coming back soon
// after never plays two at once.
void CountdownScript::OnDisable() {
  for (engine::AudioSource* sound :
       GetObject().GetScene().FindActiveComponents<engine::AudioSource>())
    if (sound->clip == Countdown) engine::Destroy(&sound->GetObject());
}

void CountdownScript::InitializeLanguage() {
  const StoredLanguage language = ReadStoredLanguage();
  // With Neither, the choice of the previous run stays.
  if (language != StoredLanguage::Neither) textsEN_ = language == StoredLanguage::English;
}

void CountdownScript::ShowPrompt(std::size_t k, const engine::Vec3& corner, float tilt) {
  FadingText->SetText(Texts().at(k));
  engine::Object* prompt = engine::Instantiate(FadingText->GetObject(), CevapUICanvas);
  // Placed through the copy itself: a prompt of an earlier visit may still be fading.
  prompt->localPosition = corner;
  if (!engine::Application::ReduceMotion()) {
    prompt->localEulerAngles = {0, 0, tilt};
    return;
  }
  // Upright, it is as wide as it is long: moved in from the corner so that it stays whole on the
  // screen.
  const float reach = (engine::RectSize(*CevapUICanvas).x - engine::RectSize(*prompt).x) / 2;
  prompt->localPosition.x = std::clamp(corner.x, -reach + kPromptMargin, reach - kPromptMargin);
}

engine::Sequence CountdownScript::CountdownFunc() {
  InitializeLanguage();
  Beeper->clip = Countdown;
  engine::Instantiate(Beeper->GetObject());
  ShowPrompt(0, RightCorner, -45);
  for (;;) {
    // Tested before the number is shown, so 1 stays up for its full second and 0 never appears.
    if (Deger == 0) {
      CountdownText->SetText(Texts().at(3));
      CevapVerBTN->SetInteractable(true);
      co_return;
    }
    CountdownText->SetText(std::to_string(Deger));
    co_await engine::WaitForSeconds(1);
    --Deger;
    if (Deger == 7) ShowPrompt(1, LeftCorner, 45);
    if (Deger == 4) ShowPrompt(2, RightLowerCorner, -45);
  }
}

}  // namespace velmora
