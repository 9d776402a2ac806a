#pragma once
// A multicast event: handlers are called in the order they were added. Adding returns a handle
// that removes exactly that handler, so a listener can leave without comparing functions.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;
  using Handle = std::uint64_t;

  Handle Add(Handler handler) {
    handlers_.push_back({++lastHandle_, std::move(handler)});
    return lastHandle_;
  }
  void Remove(Handle handle) {
    std::erase_if(handlers_, [handle](const auto& entry) { return entry.first == handle; });
  }
  void Clear() { handlers_.clear(); }
  bool Empty() const { return handlers_.empty(); }

  // A handler may add or remove handlers while it runs; the call goes to the handlers present
  // when it began.
  void Invoke(Args... args) const {
    auto snapshot = handlers_;
    for (auto& [handle, handler] : snapshot) handler(args...);
  }

 private:
  std::vector<std::pair<Handle, Handler>> handlers_;
  Handle lastHandle_ = 0;
};

}  // namespace engine
