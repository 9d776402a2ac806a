#pragma once
// The language switch on the Extras panel. The first-run choice from the phone's language runs at
// start (FirstRunChoice, before the first frame); whenever the panel opens the slider shows the
// stored language, and it stores a new choice when it moves. Showing labels follow every change
// at once (OnLanguageChanged).

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace velmora {

class LanguageController : public engine::Behaviour<LanguageController> {
 public:
  // Called by the slider with its new value: 0 stores Turkish, 1 English, anything else nothing.
  void LanguageValChanger(float Value);

  // Once per installation: LangEN from the phone's language, then LanguageCheck. Later calls do
  // nothing.
  static void FirstRunChoice();
  // Raised after LangEN is written.
  static inline engine::Event<> OnLanguageChanged;

 protected:
  void OnEnable() override;
};

}  // namespace velmora
