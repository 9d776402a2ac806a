/*
 * Passes events reported on any thread to the registered handlers through the main-thread queue,
 * and picks the current context's bridge: the installed one, or else a desktop simulator the
 * context keeps.
 */
#include "engine/bridge/AdBridge.h"

#include "engine/bridge/DesktopAdBridge.h"
#include "engine/core/Context.h"
#include "engine/core/MainThread.h"

namespace engine {

AdBridge::AdBridge() : handlers_(std::make_shared<Handlers>()) {}

AdBridge::~AdBridge() = default;

AdBridge::HandlerId AdBridge::AddRewardedVideoEventHandler(Handler handler) {
  return handlers_->Add(std::move(handler));
}

void AdBridge::RemoveRewardedVideoEventHandler(HandlerId id) {
  handlers_->Remove(id);
}

void AdBridge::Deliver(Text eventName, Text msg) {
  // The weak pointer stands in for this: once the bridge is gone, lock() gives null and the event
  // is dropped.
  MainThread::Post([handlers = std::weak_ptr<Handlers>(handlers_), eventName = std::move(eventName),
                    msg = std::move(msg)] {
    if (auto live = handlers.lock()) live->Invoke(eventName, msg);
  });
}

AdBridge& Ads() {
  Context& context = Context::Current();
  if (context.ads) return *context.ads;
  return context.Own<DesktopAdBridge>([] { return std::make_shared<DesktopAdBridge>(); });
}

void SetAdBridge(AdBridge* bridge) {
  Context::Current().ads = bridge;
}

}  // namespace engine
