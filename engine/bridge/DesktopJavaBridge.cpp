/*
 * Answers Java calls from a table of C++ functions keyed by class name. Operations on a class use
 * the definition behind the handle that FindClass gave out, while Call goes back to the table with
 * the object's class name. Arguments are passed on as they came, so each function checks its own.
 * A name missing from the table becomes a JavaError.
 */
#include "engine/bridge/DesktopJavaBridge.h"

#include "engine/bridge/DesktopIntent.h"
#include "engine/core/Application.h"

namespace engine {

// Being a JavaHandle lets a definition travel inside a JavaClass and be recovered by DefinitionOf.
struct DesktopJavaBridge::Definition : JavaHandle {
  explicit Definition(ClassDef c) : def(std::move(c)) {}
  ClassDef def;
};

namespace {

JavaValue Fail(std::string message) {
  return JavaError{std::move(message)};
}

// Prefers the message of the failed lookup; the general text serves a JavaClass without one, such
// as a class found by another bridge.
JavaValue NotFound(const JavaClass& javaClass) {
  return Fail(javaClass.error.empty() ? "the class " + javaClass.name + " was not found here"
                                      : javaClass.error);
}

DesktopJavaBridge::ClassDef SystemClock() {
  DesktopJavaBridge::ClassDef clock;
  clock.staticMethods["elapsedRealtime"] = [](const JavaArgs& args) -> JavaValue {
    if (!args.empty()) return Fail("android.os.SystemClock.elapsedRealtime takes no arguments");
    Platform* platform = Application::GetPlatform();
    if (!platform) return Fail("android.os.SystemClock.elapsedRealtime: no platform is running");
    // The result is the std::int64_t alternative of JavaValue, so callers must ask for that type.
    return platform->ElapsedRealtimeMs();
  };
  return clock;
}

}  // namespace

DesktopJavaBridge::DesktopJavaBridge() {
  Define("android.os.SystemClock", SystemClock());
  DefineDesktopIntent(*this);
}

// nullptr for a failed lookup, or for a class that came from another bridge.
const DesktopJavaBridge::Definition* DesktopJavaBridge::DefinitionOf(const JavaClass& javaClass) {
  return dynamic_cast<const Definition*>(javaClass.handle.get());
}

void DesktopJavaBridge::Define(std::string name, ClassDef definition) {
  // Replacing a class does not touch a JavaClass found earlier: its handle keeps the old
  // definition alive, and static calls through it still run the old functions. Call on existing
  // objects uses the new one.
  classes_[std::move(name)] = std::make_shared<Definition>(std::move(definition));
}

JavaClass DesktopJavaBridge::FindClass(std::string_view name) {
  auto it = classes_.find(name);
  if (it == classes_.end())
    return {std::string(name), nullptr,
            "the Java class " + std::string(name) + " does not exist off the phone"};
  return {std::string(name), it->second, {}};
}

JavaValue DesktopJavaBridge::NewObject(const JavaClass& javaClass, const JavaArgs& args) {
  const auto* found = DefinitionOf(javaClass);
  if (!found) return NotFound(javaClass);
  // Calling an empty std::function would throw std::bad_function_call, and this bridge reports
  // failures as values.
  if (!found->def.constructor) return Fail(javaClass.name + " has no constructor here");
  return found->def.constructor(args);
}

JavaValue DesktopJavaBridge::GetStatic(const JavaClass& javaClass, std::string_view field) {
  const auto* found = DefinitionOf(javaClass);
  if (!found) return NotFound(javaClass);
  auto it = found->def.staticFields.find(field);
  if (it == found->def.staticFields.end())
    return Fail(javaClass.name + " has no static field " + std::string(field));
  return it->second;
}

JavaValue DesktopJavaBridge::CallStatic(const JavaClass& javaClass, std::string_view method,
                                        const JavaArgs& args) {
  const auto* found = DefinitionOf(javaClass);
  if (!found) return NotFound(javaClass);
  auto it = found->def.staticMethods.find(method);
  if (it == found->def.staticMethods.end())
    return Fail(javaClass.name + " has no static method " + std::string(method));
  return it->second(args);
}

JavaValue DesktopJavaBridge::Call(const JavaObject& object, std::string_view method,
                                  const JavaArgs& args) {
  // An object's handle holds its own state, not its class definition, so the class is found by
  // name.
  auto cls = classes_.find(object.className);
  if (cls == classes_.end())
    return Fail("the Java class " + object.className + " does not exist off the phone");
  const auto& methods = cls->second->def.methods;
  auto it = methods.find(method);
  if (it == methods.end()) return Fail(object.className + " has no method " + std::string(method));
  return it->second(object, args);
}

}  // namespace engine
