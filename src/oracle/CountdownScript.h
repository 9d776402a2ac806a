#pragma once
// The countdown ritual on the Cevap panel: each time the panel is shown it counts from 10 to 1,
// one second each, with the countdown sound and three floating prompts at 0, 3 and 6 seconds,
// then shows the closing prompt and makes the answer button usable.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Sequence.h"

namespace engine {
class AudioClip;
class AudioSource;
class Button;
class Object;
class Text;
}  // namespace engine

namespace velmora {

class CountdownScript : public engine::Behaviour<CountdownScript> {
 public:
  CountdownScript();

  // Entries 0 to 2 are the floating prompts, entry 3 the closing prompt.
  std::vector<std::string> TextsTR;
  std::vector<std::string> TextsEN;
  engine::Text* CountdownText = nullptr;
  engine::Text* FadingText = nullptr;
  engine::Button* CevapVerBTN = nullptr;
  engine::AudioClip* Countdown = nullptr;
  engine::AudioSource* Beeper = nullptr;
  engine::Object* CevapUICanvas = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void InitializeLanguage();
  const std::vector<std::string>& Texts() const { return textsEN_ ? TextsEN : TextsTR; }
  void ShowPrompt(std::size_t k, const engine::Vec3& corner, float tilt);
  engine::Sequence CountdownFunc();

  // Which list the current run takes its prompts from. Before any run has chosen, the Turkish one:
  // an unreadable language flag then still gives the ritual its words.
  bool textsEN_ = false;
  std::int32_t Deger = 10;
  engine::Vec3 RightCorner;
  engine::Vec3 LeftCorner;
  engine::Vec3 RightLowerCorner;
};

}  // namespace velmora
