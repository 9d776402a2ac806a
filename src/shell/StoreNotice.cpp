/*
 * Shows the toast only if the store names a moved-aside path.
 */
#include "shell/StoreNotice.h"

#include "effects/ShowBriefly.h"
#include "engine/prefs/PrefStore.h"

namespace velmora {

void StoreNotice::Start() {
  if (!engine::Prefs().MovedAsideTo().empty()) Toast->Show();
}

}  // namespace velmora
