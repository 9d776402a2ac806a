/*
 * Looks up component types by name, reads colours and vectors from JSON, and binds a control event
 * to a component's operation. The readers check the whole value before they write out, and report
 * a bad one by throwing LayoutError through ThrowWrongType. AddBinding resolves its target once,
 * while the layout loads, and leaves a handler that calls the component without any further
 * lookup.
 */
#include "engine/layout/ComponentRegistry.h"

#include <cstdio>

#include "engine/core/Object.h"

namespace engine {

// The map's std::less<> compares a string_view with the keys without building a string. The result
// stays owned by the registry and is null for an unknown name.
const TypeInfo* ComponentRegistry::Find(std::string_view name) const {
  auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

void ThrowWrongType(const Json& j, const char* expected) {
  throw LayoutError(std::string("expects ") + expected + ", not " + j.dump());
}

void FieldReader<Color>::Read(Color& out, const Json& j, ResolveContext&) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    unsigned r = 0, g = 0, b = 0, a = 255;
    // The size test comes first, so the fixed offsets 1 and 7 lie within the text. "#FF800040"
    // gives 255, 128, 0 and alpha 64; with seven characters alpha keeps its 255.
    const bool ok = (s.size() == 7 || s.size() == 9) && s[0] == '#' &&
                    std::sscanf(s.c_str() + 1, "%2x%2x%2x", &r, &g, &b) == 3 &&
                    (s.size() == 7 || std::sscanf(s.c_str() + 7, "%2x", &a) == 1);
    if (!ok) ThrowWrongType(j, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    out = Color::FromBytes(static_cast<int>(r), static_cast<int>(g), static_cast<int>(b),
                           static_cast<int>(a));
    return;
  }
  if (!j.is_array() || (j.size() != 3 && j.size() != 4))
    ThrowWrongType(j, "a colour \"#RRGGBBAA\" or [r, g, b, a] in 0..1");
  for (const auto& channel : j)
    if (!channel.is_number()) ThrowWrongType(j, "a colour [r, g, b, a] of numbers");
  out = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(),
         j.size() == 4 ? j[3].get<float>() : 1.0f};
}

void FieldReader<Vec2>::Read(Vec2& out, const Json& j, ResolveContext&) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
    ThrowWrongType(j, "[x, y]");
  out = {j[0].get<float>(), j[1].get<float>()};
}

void FieldReader<Vec3>::Read(Vec3& out, const Json& j, ResolveContext&) {
  if (!j.is_array() || (j.size() != 2 && j.size() != 3)) ThrowWrongType(j, "[x, y] or [x, y, z]");
  for (const auto& v : j)
    if (!v.is_number()) ThrowWrongType(j, "[x, y, z] of numbers");
  // Two numbers leave z at 0, so [10, 20] reads as {10, 20, 0}.
  out = {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

namespace {

const char* ArgName(OperationInfo::Arg arg) {
  switch (arg) {
    case OperationInfo::Arg::None:
      return "nothing";
    case OperationInfo::Arg::Bool:
      return "a bool";
    case OperationInfo::Arg::Int:
      return "an integer";
    case OperationInfo::Arg::Float:
      return "a number";
    case OperationInfo::Arg::String:
      return "a text";
  }
  return "nothing";
}

// The variant's alternative must match kind, because the operation's wrapper unpacks it with
// std::get, which throws on another one. A whole number passes for Float, but 3.0 does not pass
// for Int. None accepts no value, so an "arg" for an operation without an argument throws.
CallArg StaticArg(const Json& j, OperationInfo::Arg kind) {
  switch (kind) {
    case OperationInfo::Arg::Bool:
      if (j.is_boolean()) return j.get<bool>();
      break;
    case OperationInfo::Arg::Int:
      if (j.is_number_integer()) return j.get<int>();
      break;
    case OperationInfo::Arg::Float:
      if (j.is_number()) return j.get<float>();
      break;
    case OperationInfo::Arg::String:
      if (j.is_string()) return j.get<std::string>();
      break;
    case OperationInfo::Arg::None:
      break;
  }
  ThrowWrongType(j, ArgName(kind));
}

}  // namespace

void AddBinding(std::function<void(const CallArg&)>& handler, const Json& binding,
                OperationInfo::Arg eventArg, ResolveContext& ctx) {
  if (!binding.is_object() || !binding.contains("target") || !binding.contains("call") ||
      !binding["target"].is_string() || !binding["call"].is_string())
    ThrowWrongType(binding, "a binding {\"target\": PATH, \"call\": \"Type.Operation\"}");
  for (auto& [key, value] : binding.items())
    if (key != "target" && key != "call" && key != "arg")
      throw LayoutError("a binding has no key \"" + key + "\"");
  const std::string call = binding["call"].get<std::string>();
  const auto dot = call.find('.');
  if (dot == std::string::npos) throw LayoutError("\"" + call + "\" is not Type.Operation");
  const std::string type = call.substr(0, dot);
  const OperationInfo* op = ctx.ResolveOperation(type, call.substr(dot + 1));
  const std::string targetPath = binding["target"].get<std::string>();
  Object* target = ctx.ResolveObject(targetPath);
  Component* component = ctx.ResolveComponent(*target, type);
  if (!component) throw LayoutError(targetPath + " carries no " + type + " for " + call);
  // The lambdas below capture by value, so each copies the function itself and not this reference.
  // The component stays a raw pointer and has to outlive the handler.
  const auto& fn = op->call;
  // A fixed "arg" wins over the event's value and is checked against the operation's kind now, not
  // when the event fires. Without it the kinds must be equal, with no conversion: an event that
  // gives a bool cannot drive an integer operation.
  if (binding.contains("arg")) {
    CallArg fixed = StaticArg(binding["arg"], op->arg);
    handler = [component, fn, fixed](const CallArg&) { fn(*component, fixed); };
  } else if (op->arg == OperationInfo::Arg::None) {
    handler = [component, fn](const CallArg&) { fn(*component, CallArg{}); };
  } else if (op->arg == eventArg) {
    handler = [component, fn](const CallArg& arg) { fn(*component, arg); };
  } else {
    throw LayoutError(call + " takes " + ArgName(op->arg) + ", but this control gives " +
                      ArgName(eventArg) + " (give it an \"arg\")");
  }
}

}  // namespace engine
