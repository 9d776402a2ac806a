/*
 * Groups preference writes into one transaction and supplies the current Context's store, falling
 * back to an in-memory one when none is set.
 */
#include "engine/core/Context.h"
#include "engine/prefs/PrefStore.h"

namespace engine {

void PrefStore::Batch(const std::function<void()>& writes) {
  struct Depth {
    PrefStore& store;
    explicit Depth(PrefStore& s) : store(s) {
      if (store.batchDepth_++ == 0) store.BeginTransaction();
    }
    // Also runs when writes() throws, so the outermost batch still commits what was written.
    ~Depth() {
      if (--store.batchDepth_ == 0) store.CommitTransaction();
    }
  } depth(*this);
  writes();
}

PrefStore& Prefs() {
  Context& context = Context::Current();
  if (context.prefs) return *context.prefs;
  return context.Own<PrefStore>([] { return std::shared_ptr<PrefStore>(PrefStore::InMemory()); });
}

void SetPrefs(PrefStore* store) {
  Context::Current().prefs = store;
}

}  // namespace engine
