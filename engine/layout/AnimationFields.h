/*
 * Turns one JSON event into an AnimationEvent holding its time, the component found on the target
 * object and a ready call. The shape and the keys are checked first, then the type and operation
 * are looked up through the ResolveContext, and out is written only once the operation is known to
 * take no argument.
 */
#pragma once
// Reading an animation's events from a layout file:
//   "events": [{"time": 1.5, "target": "template:SmokeEffect", "call":
//   "DestroyObject.DestroyEvent"}]
// The target is an object path, as in a control's binding; the operation takes no argument.

#include <string>

#include "engine/core/Animation.h"
#include "engine/layout/ComponentRegistry.h"

namespace engine {

template <>
struct FieldReader<AnimationEvent> {
  static void Read(AnimationEvent& out, const Json& j, ResolveContext& ctx) {
    if (!j.is_object() || !j.contains("time") || !j.contains("target") || !j.contains("call") ||
        !j["time"].is_number() || !j["target"].is_string() || !j["call"].is_string())
      ThrowWrongType(
          j, "an event {\"time\": SECONDS, \"target\": PATH, \"call\": \"Type.Operation\"}");
    for (auto& [key, value] : j.items())
      if (key != "time" && key != "target" && key != "call")
        throw LayoutError("an animation event has no key \"" + key + "\"");
    const std::string call = j["call"].get<std::string>();
    // Splits at the first dot: in "DestroyObject.DestroyEvent" it is at index 13, leaving
    // DestroyObject as the type and DestroyEvent as the operation.
    const auto dot = call.find('.');
    if (dot == std::string::npos) throw LayoutError("\"" + call + "\" is not Type.Operation");
    const std::string type = call.substr(0, dot);
    const OperationInfo* op = ctx.ResolveOperation(type, call.substr(dot + 1));
    if (op->arg != OperationInfo::Arg::None)
      throw LayoutError(call + " takes an argument, which an animation event cannot give");
    const std::string targetPath = j["target"].get<std::string>();
    out.time = j["time"].get<float>();
    out.target = ctx.ResolveComponent(*ctx.ResolveObject(targetPath), type);
    if (!out.target) throw LayoutError(targetPath + " carries no " + type + " for " + call);
    // The function is copied into the closure, so the event keeps no pointer to op.
    out.call = [fn = op->call](Component& c) { fn(c, CallArg{}); };
  }
};

}  // namespace engine
