/*
 * Owns a coroutine frame through its handle, and notes in the promise what a suspended one waits
 * for.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Time.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& other) noexcept {
  if (this != &other) {
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

void detail::WaitAwaiter::await_suspend(Sequence::Handle handle) const noexcept {
  WaitState& wait = handle.promise().wait;
  wait.kind = kind;
  wait.frame = Time::frameCount();
  // At game time 10, a 2-second wait stores 12; the frame-based kinds leave `until` as it was.
  if (kind == WaitKind::Seconds) wait.until = Time::time() + seconds;
  if (kind == WaitKind::SecondsUnscaled) wait.until = Time::unscaledTime() + seconds;
}

}  // namespace engine
