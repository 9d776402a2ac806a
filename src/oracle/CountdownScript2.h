#pragma once
// A floating prompt of the countdown: fades in, fades out, and removes itself.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {
class Text;
}

namespace velmora {

class CountdownScript2 : public engine::Behaviour<CountdownScript2> {
 protected:
  void Start() override;

 private:
  engine::Sequence FadeandDestroy();

  engine::Text* myText = nullptr;
};

}  // namespace velmora
