#include "oracle/MagicController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lives/LifeSystemController.h"
#include "oracle/FadeTime.h"
#include "readings/Readings.h"
#include "shell/MenuController.h"
#include "shell/StoredLanguage.h"

namespace velmora {

// The members hide the namespace's names of the same spelling, so velmora:: is needed to reach the
// tables' sources.
MagicController::MagicController()
    : AskCevaplar(velmora::AskCevaplar()),
      AskCevaplarEN(velmora::AskCevaplarEN()),
      GenelCevaplar(velmora::GenelCevaplar()),
      GenelCevaplarEN(velmora::GenelCevaplarEN()),
      origBGColor(engine::Color::FromBytes(160, 160, 160, 255)),
      origBGColor2(engine::Color::FromBytes(35, 35, 35, 255)) {}

void MagicController::AskCevapVer() {
  // The first step uses the life before the button goes away, so one press is one life.
  StartSequence(AskCevapVerIE());
  CevapBTG2->SetActive(true);
  CevapBTN->SetActive(false);
}

// The material is set whatever Result is, so the retriever called last decides the look.
void MagicController::GenelToggleRetriever(bool Result) {
  myParticleSys->material = myMaterials.at(0);
  GenelRes = Result;
}

void MagicController::AskToggleRetriever(bool Result) {
  myParticleSys->material = myMaterials.at(1);
  AskRes = Result;
}

engine::Sequence MagicController::AskCevapVerIE() {
  LifeSystemController::LoseLife();

  Beeper->clip = PoofSound;
  engine::Instantiate(Beeper->GetObject());
  engine::Instantiate(*SmokeEffect, CevapUICanvas);

  engine::Color color = Cevap->GetColor();
  color.a = 1;
  Cevap->SetColor(color);
  Cevap->CrossFadeAlpha(0, 0, true);
  Cevap->CrossFadeAlpha(1, kFadeTime, false);
  Background->SetColor(origBGColor2);

  const StoredLanguage language = ReadStoredLanguage();
  const AnswerTable* table = nullptr;
  if (language == StoredLanguage::English) table = GenelRes ? &GenelCevaplarEN : &AskCevaplarEN;
  if (language == StoredLanguage::Turkish) table = GenelRes ? &GenelCevaplar : &AskCevaplar;
  const bool drawn = table && !table->empty();
  if (drawn) {
    const int index = engine::Random::Range(0, static_cast<int>(table->size()));
    Cevap->SetText((*table)[static_cast<std::size_t>(index)]);
  }
  // What was shown, as it was shown: the panel may change before the fade is done.
  const bool general = GenelRes, english = language == StoredLanguage::English;
  const std::string sentence = Cevap->GetText();

  co_await engine::WaitForSeconds(kFadeTime);
  // Left with a back button during the fade: the screen now showing keeps its identifier, and
  // an answer not seen to the end is not kept.
  if (CevapUICanvas->ActiveInHierarchy()) {
    MenuController::CurrentScene = "Cevap Screen";
    if (drawn) KeepReading(general, english, sentence);
  }
}

}  // namespace velmora
