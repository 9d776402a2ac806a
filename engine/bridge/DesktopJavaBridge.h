#pragma once
// The Java bridge off the phone: no JVM, a table of the Android classes the app uses, each made of
// plain C++ functions.
//
// Implements: "android.os.SystemClock" with its static "elapsedRealtime" (the platform's device
// clock: virtual on the headless backend, CLOCK_BOOTTIME on the window backend), and the share
// intent of DesktopIntent.h.
// Not yet: any other class. Define adds one, as DesktopIntent.cpp adds the intent:
//
//   DesktopJavaBridge::ClassDef intent;
//   intent.staticFields["ACTION_SEND"] = std::string("android.intent.action.SEND");
//   intent.constructor = [](const JavaArgs&) -> JavaValue {
//     return JavaObject{"android.content.Intent", std::make_shared<IntentState>()};
//   };
//   intent.methods["putExtra"] = [](const JavaObject& self, const JavaArgs& args) -> JavaValue {
//     ...  // the object's own state is behind self.handle
//   };
//   bridge.Define("android.content.Intent", std::move(intent));

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/bridge/JavaBridge.h"

namespace engine {

class DesktopJavaBridge final : public JavaBridge {
 public:
  using StaticMethod = std::function<JavaValue(const JavaArgs& args)>;
  using Method = std::function<JavaValue(const JavaObject& self, const JavaArgs& args)>;

  struct ClassDef {
    std::map<std::string, JavaValue, std::less<>> staticFields;
    std::map<std::string, StaticMethod, std::less<>> staticMethods;
    // Gives the new JavaObject, its state behind the handle; empty: the class has no constructor.
    StaticMethod constructor;
    std::map<std::string, Method, std::less<>> methods;
  };

  DesktopJavaBridge();

  // Adds the class `name`, or replaces it.
  void Define(std::string name, ClassDef definition);

  JavaClass FindClass(std::string_view name) override;
  JavaValue NewObject(const JavaClass& javaClass, const JavaArgs& args) override;
  JavaValue GetStatic(const JavaClass& javaClass, std::string_view field) override;
  JavaValue CallStatic(const JavaClass& javaClass, std::string_view method,
                       const JavaArgs& args) override;
  JavaValue Call(const JavaObject& object, std::string_view method, const JavaArgs& args) override;

 private:
  struct Definition;
  static const Definition* DefinitionOf(const JavaClass& javaClass);

  std::map<std::string, std::shared_ptr<Definition>, std::less<>> classes_;
};

}  // namespace engine
