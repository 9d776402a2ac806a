#pragma once
// A floating prompt of the countdown: fades in, fades out, and removes itself; also when its panel
// is hidden before that, so that no prompt of one visit stays or comes back in the next.

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {
class Text;
}

namespace velmora {

class CountdownScript2 : public engine::Behaviour<CountdownScript2> {
 protected:
  void Start() override;
  void OnDisable() override;

 private:
  engine::Sequence FadeandDestroy();

  engine::Text* myText = nullptr;
};

}  // namespace velmora
