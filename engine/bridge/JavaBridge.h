#pragma once
// The bridge to the phone's Java classes: look up a class by name, create an object, read static
// fields, call static and instance methods. Values cross it as JavaValue.
//
//   engine::JavaBridge& java = engine::Java();
//   engine::JavaClass clock = java.FindClass("android.os.SystemClock");
//   engine::JavaValue ms = java.CallStatic(clock, "elapsedRealtime", {});
//   if (const auto* value = std::get_if<std::int64_t>(&ms)) ...
//
// Nothing here throws: a class, field or method the bridge does not know gives a JavaError that
// names it, and every call on a class that was not found gives one too.
//
// Off the phone the process uses DesktopJavaBridge (DesktopJavaBridge.h); a test may install its
// own bridge with SetJava.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

// The engine's Java class that holds the running activity in its static "currentActivity".
inline constexpr std::string_view kActivityHolderClass = "org.velmora.engine.VelmoraActivity";

// What a bridge keeps behind a class or an object: a JNI global reference on the phone, its own
// state off it.
class JavaHandle {
 public:
  virtual ~JavaHandle() = default;
};

// A class found by name; without a handle when the lookup failed (`error` says why).
struct JavaClass {
  std::string name;
  std::shared_ptr<JavaHandle> handle;
  std::string error;

  explicit operator bool() const { return handle != nullptr; }
};

struct JavaObject {
  std::string className;
  std::shared_ptr<JavaHandle> handle;
};

struct JavaError {
  std::string message;
};

// A value passed to or returned by Java. std::monostate is "no value": the result of a method
// returning void.
using JavaValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double,
                               std::string, JavaObject, JavaError>;
using JavaArgs = std::vector<JavaValue>;

class JavaBridge {
 public:
  virtual ~JavaBridge() = default;

  // A class by its Java name, e.g. "android.content.Intent".
  virtual JavaClass FindClass(std::string_view name) = 0;
  // A new object of the class (a JavaObject), made with the constructor that takes `args`.
  virtual JavaValue NewObject(const JavaClass& javaClass, const JavaArgs& args) = 0;
  // A static field's value: a text or an object.
  virtual JavaValue GetStatic(const JavaClass& javaClass, std::string_view field) = 0;
  virtual JavaValue CallStatic(const JavaClass& javaClass, std::string_view method,
                               const JavaArgs& args) = 0;
  // An instance method; a method returning void gives std::monostate.
  virtual JavaValue Call(const JavaObject& object, std::string_view method,
                         const JavaArgs& args) = 0;
};

// The process's bridge: the one installed, or else the desktop bridge.
JavaBridge& Java();
// Installs `bridge` (not owned); nullptr goes back to the desktop bridge.
void SetJava(JavaBridge* bridge);

}  // namespace engine
