#pragma once
// Timed sequences: C++20 coroutines owned by a component. Starting one runs its first step inside
// the starting call; each co_await of a wait below suspends it until the scene resumes it.
//
//   Sequence MenuController::ExitGameIE() {
//     ClickSound();
//     co_await WaitForSeconds(Click->Length());
//     Application::Quit();
//   }

#include <cstdint>
#include <exception>

#include "engine/core/coroutine.h"

namespace engine {

enum class WaitKind { None, Seconds, SecondsUnscaled, NextFrame, EndOfFrame };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;         // clock value at which a timed wait is over
  std::uint64_t frame = 0;  // the frame in which the sequence suspended
};

class Sequence {
 public:
  struct promise_type {
    WaitState wait;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence{coro::coroutine_handle<promise_type>::from_promise(*this)};
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle handle) : handle_(handle) {}
  Sequence(Sequence&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Sequence& operator=(Sequence&& other) noexcept;
  Sequence(const Sequence&) = delete;
  Sequence& operator=(const Sequence&) = delete;
  ~Sequence();

  // Gives up ownership of the coroutine (the scheduler takes it).
  Handle Release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

 private:
  Handle handle_;
};

namespace detail {
// Records the wait in the suspended coroutine's promise; the scheduler reads it.
struct WaitAwaiter {
  WaitKind kind;
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Sequence::Handle handle) const noexcept;
  void await_resume() const noexcept {}
};
}  // namespace detail

// Waits until `seconds` of game time have passed (at least one frame).
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
  return {WaitKind::Seconds, seconds};
}
// Waits until `seconds` of real time have passed (at least one frame).
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
  return {WaitKind::SecondsUnscaled, seconds};
}
// Waits for the next frame.
inline detail::WaitAwaiter NextFrame() {
  return {WaitKind::NextFrame, 0};
}
// Waits until this frame has been drawn.
inline detail::WaitAwaiter WaitForEndOfFrame() {
  return {WaitKind::EndOfFrame, 0};
}

}  // namespace engine
