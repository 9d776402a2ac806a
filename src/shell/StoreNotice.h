#pragma once
// Tells the user, on the first screen, that the saved preferences could not be read and were
// moved aside for a fresh store: otherwise the lives back at full, the language back to the
// phone's and an empty My readings would come with no word why. The store's own log line says
// where the copy went; the toast says it in the user's language, once for that start (the next
// start opens the fresh store and moves nothing). The web page shows its own notice instead.

#include "engine/core/Component.h"

namespace velmora {

class ShowBriefly;

class StoreNotice : public engine::Behaviour<StoreNotice> {
 public:
  ShowBriefly* Toast = nullptr;

 protected:
  void Start() override;
};

}  // namespace velmora
