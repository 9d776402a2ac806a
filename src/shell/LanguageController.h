#pragma once
// The language switch on the Extras panel. On its first activation it makes the first-run choice
// from the phone's language and puts the slider to the stored language; moving the slider stores
// the new choice. Labels pick it up the next time they are enabled.

#include "engine/core/Component.h"

namespace velmora {

class LanguageController : public engine::Behaviour<LanguageController> {
 public:
  // Called by the slider with its new value: 0 stores Turkish, 1 English, anything else nothing.
  void LanguageValChanger(float Value);

 protected:
  void Start() override;
};

}  // namespace velmora
