#pragma once
// Screen navigation: shows and hides the five panels, keeps the screen identifier, turns the back
// key into one step back (or quitting, from the title), plays a click on every move, sets frame
// pacing and the version label at start, switches the background tone for the answer, and
// decides while the Start panel shows whether the ask button or the hint shows. At start it makes
// the first-run language choice, so the first frame is already in the phone's language.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Image;
class Object;
class Text;
}  // namespace engine

namespace velmora {

class MenuController : public engine::Behaviour<MenuController> {
 public:
  MenuController();

  // The screen identifier: "Title Screen", "Start Screen", "Extras Screen", "About Screen", "x"
  // (Cevap panel before the answer), "Cevap Screen" or "Readings Screen" (My readings, opened from
  // Extras, back to Extras).
  static inline std::string CurrentScene = "Title Screen";

  engine::Object* TitleCanvas = nullptr;
  engine::Object* TitleUICanvas = nullptr;
  engine::Object* StartUICanvas = nullptr;
  engine::Object* ExtrasUICanvas = nullptr;
  engine::Object* AboutUICanvas = nullptr;
  engine::Object* CevapUICanvas = nullptr;
  engine::Object* ReadingsUICanvas = nullptr;
  engine::AudioClip* Click = nullptr;
  engine::AudioSource* Beeper = nullptr;
  engine::AudioSource* BGMusic = nullptr;
  engine::Text* VersionTxt = nullptr;
  engine::Text* TipText = nullptr;
  engine::Button* NewGameBTN = nullptr;
  engine::Image* Background = nullptr;
  engine::Object* CevapBTN = nullptr;
  engine::Object* CevapBTG2 = nullptr;
  engine::Color origBGColor;
  engine::Color origBGColor2;

  void OpenTitleScene();
  void OpenStartScene();
  void OpenCevapScene();
  void OpenExtrasScene();
  void OpenAboutScene();
  void OpenReadingsScene();
  void StartBackFunc();
  void ExtrasBackFunc();
  void AboutBackFunc();
  void ReadingsBackFunc();
  void CevapBackFunc();
  void Cevap2BackFunc();
  // From the answer straight to a new countdown, the category kept; without a life left, to the
  // Start panel and its hint instead.
  void AskAgainFunc();
  void ExitGame();
  void ClickSound();

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;

 private:
  engine::Sequence ExitGameIE();
  // The ask button with a life left, the hint without.
  void ApplyStartGate();

  std::uint64_t amountHandle_ = 0;
};

}  // namespace velmora
