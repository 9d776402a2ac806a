#include "engine/bridge/JavaBridge.h"

#include "engine/bridge/DesktopJavaBridge.h"

namespace engine {
namespace {

JavaBridge* installed = nullptr;

}  // namespace

JavaBridge& Java() {
  if (installed) return *installed;
  static DesktopJavaBridge desktop;
  return desktop;
}

void SetJava(JavaBridge* bridge) {
  installed = bridge;
}

}  // namespace engine
