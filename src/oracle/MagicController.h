#pragma once
// The answer engine: keeps the category the toggles picked, owns the four answer tables, and runs
// the ask sequence when the answer button is pressed: one life, a poof, the smoke, the dark
// background, and a random sentence of the chosen table fading in; once the fade is done the
// back key works on the Cevap panel again.

#include <vector>

#include "content/AnswerTables.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace engine {
class AudioClip;
class AudioSource;
class Image;
class Material;
class Object;
class ParticleSystem;
class Text;
class Toggle;
}  // namespace engine

namespace velmora {

class MagicController : public engine::Behaviour<MagicController> {
 public:
  MagicController();

  engine::Text* Cevap = nullptr;
  engine::Toggle* GenelTog = nullptr;
  engine::Toggle* AskTog = nullptr;
  engine::Object* SmokeEffect = nullptr;
  engine::Object* CevapUICanvas = nullptr;
  engine::Image* Background = nullptr;
  engine::Object* CevapBTN = nullptr;
  engine::Object* CevapBTG2 = nullptr;
  std::vector<engine::Material*> myMaterials;  // 0: the general look, 1: love
  engine::ParticleSystem* myParticleSys = nullptr;
  engine::AudioClip* PoofSound = nullptr;
  engine::AudioSource* Beeper = nullptr;

  void AskCevapVer();
  void GenelToggleRetriever(bool Result);
  void AskToggleRetriever(bool Result);
  // The category the next ask draws from (and the one shown last): true general, false love.
  bool GeneralChosen() const { return GenelRes; }

 private:
  engine::Sequence AskCevapVerIE();

  AnswerTable AskCevaplar;
  AnswerTable AskCevaplarEN;
  AnswerTable GenelCevaplar;
  AnswerTable GenelCevaplarEN;
  engine::Color origBGColor;
  engine::Color origBGColor2;
  bool GenelRes = true;  // true: general, false: love; alone decides the table
  bool AskRes = false;
};

}  // namespace velmora
