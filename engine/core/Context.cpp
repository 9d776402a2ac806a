/*
 * Holds the process-wide pointer to the installed context and puts the earlier one back on
 * destruction.
 */
#include "engine/core/Context.h"

namespace engine {
namespace {

std::atomic<Context*> installed{nullptr};

}  // namespace

Context::Context() = default;

Context::~Context() {
  while (!owned_.empty()) owned_.pop_back();
  // A context that is no longer the installed one leaves the pointer alone.
  if (installed_ && installed.load() == this) installed.store(previous_);
}

Context& Context::Current() {
  if (Context* context = installed.load()) return *context;
  static Context fallback;
  return fallback;
}

void Context::Install() {
  if (installed_) return;
  previous_ = installed.exchange(this);
  installed_ = true;
}

}  // namespace engine
