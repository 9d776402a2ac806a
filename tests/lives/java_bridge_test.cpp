// The Java-class bridge off the phone: the device clock through android.os.SystemClock, a class
// added to the desktop table, and a clear failure for everything the table does not know.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <variant>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/bridge/DesktopJavaBridge.h"
#include "engine/bridge/JavaBridge.h"

namespace {

using engine::JavaArgs;
using engine::JavaObject;
using engine::JavaValue;

// The value as T, or T's empty value when it holds something else.
template <class T>
T As(const JavaValue& value) {
  // std::get_if gives null for another alternative, so an error result shows up as a failed
  // comparison with 0 or "" and not as an exception from std::get. The match is by exact type.
  const T* held = std::get_if<T>(&value);
  return held ? *held : T{};
}

// An unexpected success becomes "(no error)", which differs from the expected message and is
// printed by the failed check.
std::string ErrorOf(const JavaValue& value) {
  const auto* error = std::get_if<engine::JavaError>(&value);
  return error ? error->message : "(no error)";
}

// The backend has to live through both reads, since the clock is its device clock in milliseconds.
// Sleep takes seconds: 2.5 adds 2,500 ms, so 1,234,567 becomes 1,237,067.
TEST(JavaBridge, ElapsedRealtimeIsThePlatformsDeviceClock) {
  std::ostringstream out;
  engine::HeadlessBackend backend({.fps = 60, .deviceClockMs = 1'234'567, .language = ""}, out);
  engine::JavaBridge& java = engine::Java();
  const engine::JavaClass clock = java.FindClass("android.os.SystemClock");
  ASSERT_TRUE(clock);
  EXPECT_EQ(As<std::int64_t>(java.CallStatic(clock, "elapsedRealtime", {})), 1'234'567);
  backend.Sleep(2.5);
  EXPECT_EQ(As<std::int64_t>(java.CallStatic(clock, "elapsedRealtime", {})), 1'237'067);
}

// A class of the kind the share sheet adds: a constructor, static fields, an object's state.
engine::DesktopJavaBridge::ClassDef Counter() {
  // Deriving from JavaHandle lets a JavaObject carry this state in its shared handle; the methods
  // below cast it back to Count.
  struct Count : engine::JavaHandle {
    std::int64_t value = 0;
  };
  engine::DesktopJavaBridge::ClassDef counter;
  counter.staticFields["NAME"] = std::string("counter");
  // This object is made once, with the definition, while the constructor below makes a new Count
  // at each call.
  counter.staticFields["ZERO"] = JavaObject{"test.Counter", std::make_shared<Count>()};
  counter.constructor = [](const JavaArgs&) -> JavaValue {
    return JavaObject{"test.Counter", std::make_shared<Count>()};
  };
  counter.methods["add"] = [](const JavaObject& self, const JavaArgs& args) -> JavaValue {
    // The size is checked before args[0] is read, and get_if gives null for an argument that is
    // not a std::int64_t, so both mistakes end in the error below.
    const auto* by = args.size() == 1 ? std::get_if<std::int64_t>(&args[0]) : nullptr;
    if (!by) return engine::JavaError{"add takes one long"};
    // The cast is unchecked: it relies on self holding a Count, as the objects from the
    // constructor and from ZERO do.
    static_cast<Count&>(*self.handle).value += *by;
    return std::monostate{};
  };
  counter.methods["get"] = [](const JavaObject& self, const JavaArgs&) -> JavaValue {
    return static_cast<Count&>(*self.handle).value;
  };
  return counter;
}

TEST(JavaBridge, ADefinedClassMakesObjectsThatKeepTheirState) {
  engine::DesktopJavaBridge bridge;
  bridge.Define("test.Counter", Counter());
  const engine::JavaClass counter = bridge.FindClass("test.Counter");
  EXPECT_EQ(As<std::string>(bridge.GetStatic(counter, "NAME")), "counter");
  EXPECT_TRUE(std::holds_alternative<JavaObject>(bridge.GetStatic(counter, "ZERO")));
  const JavaValue made = bridge.NewObject(counter, {});
  // The reference points into made, which has to outlive the calls. std::get throws if NewObject
  // returned an error.
  const auto& object = std::get<JavaObject>(made);
  EXPECT_TRUE(
      std::holds_alternative<std::monostate>(bridge.Call(object, "add", {std::int64_t{5}})));
  EXPECT_TRUE(
      std::holds_alternative<std::monostate>(bridge.Call(object, "add", {std::int64_t{2}})));
  EXPECT_EQ(As<std::int64_t>(bridge.Call(object, "get", {})), 7);
}

TEST(JavaBridge, WhatTheTableDoesNotKnowFailsWithItsName) {
  std::ostringstream out;
  engine::HeadlessBackend backend({}, out);
  engine::DesktopJavaBridge bridge;
  // The class tests false but still carries its name, which the expected messages quote.
  const engine::JavaClass missing = bridge.FindClass("android.os.Vibrator");
  EXPECT_FALSE(missing);
  const engine::JavaClass clock = bridge.FindClass("android.os.SystemClock");
  const JavaObject stranger{"android.os.Vibrator", nullptr};
  // The calls run while the array is built; the loop then compares their messages. The objects
  // with a null handle show that an unknown class or method is reported without needing a handle.
  const struct {
    const char* what;
    JavaValue result;
    const char* error;
  } cases[] = {
      {"static call on a missing class", bridge.CallStatic(missing, "vibrate", {}),
       "the Java class android.os.Vibrator does not exist off the phone"},
      {"object of a missing class", bridge.NewObject(missing, {}),
       "the Java class android.os.Vibrator does not exist off the phone"},
      {"call on an object of a missing class", bridge.Call(stranger, "vibrate", {}),
       "the Java class android.os.Vibrator does not exist off the phone"},
      {"missing static method", bridge.CallStatic(clock, "uptimeMillis", {}),
       "android.os.SystemClock has no static method uptimeMillis"},
      {"missing static field", bridge.GetStatic(clock, "TAG"),
       "android.os.SystemClock has no static field TAG"},
      {"no constructor", bridge.NewObject(clock, {}),
       "android.os.SystemClock has no constructor here"},
      {"missing method", bridge.Call(JavaObject{"android.os.SystemClock", nullptr}, "sleep", {}),
       "android.os.SystemClock has no method sleep"},
      {"wrong arguments", bridge.CallStatic(clock, "elapsedRealtime", {true}),
       "android.os.SystemClock.elapsedRealtime takes no arguments"},
  };
  for (const auto& c : cases) EXPECT_EQ(ErrorOf(c.result), c.error) << c.what;
}

TEST(JavaBridge, TheClockNeedsARunningPlatform) {
  engine::DesktopJavaBridge bridge;
  // FindClass works without a platform; with no backend alive in this test, it is the call that
  // fails.
  EXPECT_EQ(
      ErrorOf(bridge.CallStatic(bridge.FindClass("android.os.SystemClock"), "elapsedRealtime", {})),
      "android.os.SystemClock.elapsedRealtime: no platform is running");
}

TEST(JavaBridge, AnInstalledBridgeServesTheProcessUntilRemoved) {
  engine::DesktopJavaBridge mine;
  // Kept to compare addresses: removing the installed bridge has to bring back this same object.
  // The removal also comes before mine goes out of scope.
  engine::JavaBridge& before = engine::Java();
  engine::SetJava(&mine);
  EXPECT_EQ(&engine::Java(), &mine);
  engine::SetJava(nullptr);
  EXPECT_EQ(&engine::Java(), &before);
}

}  // namespace
