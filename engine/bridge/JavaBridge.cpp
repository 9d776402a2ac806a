/*
 * Chooses the bridge for the current Context: the one installed there, or else a DesktopJavaBridge
 * obtained through Context::Own.
 */
#include "engine/bridge/JavaBridge.h"

#include "engine/bridge/DesktopJavaBridge.h"

#include "engine/core/Context.h"

namespace engine {

JavaBridge& Java() {
  Context& context = Context::Current();
  if (context.java) return *context.java;
  return context.Own<DesktopJavaBridge>([] { return std::make_shared<DesktopJavaBridge>(); });
}

void SetJava(JavaBridge* bridge) {
  Context::Current().java = bridge;
}

}  // namespace engine
