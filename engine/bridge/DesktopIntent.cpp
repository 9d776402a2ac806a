/*
 * Turns a share request made through the Java bridge into calls on the Platform. An intent's state
 * sits behind its JavaObject's handle: the setters fill it in place and return the same object,
 * and createChooser wraps one intent in another. startActivity unwraps a chooser, checks action
 * and type, and passes the texts to OpenShareSheet. Arguments that do not fit come back as a
 * JavaError value, not an exception.
 */
#include "engine/bridge/DesktopIntent.h"

#include <map>
#include <memory>
#include <string>

#include "engine/bridge/DesktopJavaBridge.h"
#include "engine/core/Application.h"
#include "engine/core/Url.h"

namespace engine {
namespace {

constexpr std::string_view kIntent = "android.content.Intent";
constexpr std::string_view kActivity = "android.app.Activity";
// The values Android gives these constants.
constexpr std::string_view kActionSend = "android.intent.action.SEND";
constexpr std::string_view kActionChooser = "android.intent.action.CHOOSER";
constexpr std::string_view kExtraSubject = "android.intent.extra.SUBJECT";
constexpr std::string_view kExtraText = "android.intent.extra.TEXT";
constexpr std::string_view kExtraIntent = "android.intent.extra.INTENT";
constexpr std::string_view kExtraTitle = "android.intent.extra.TITLE";

// Copies of a JavaObject share this state through the handle, so a change made through one copy is
// seen through the others.
struct IntentState : JavaHandle {
  std::string action;
  std::string type;
  std::map<std::string, std::string, std::less<>> extras;
  std::shared_ptr<IntentState> target;  // what a chooser offers
};

// Holds no data: it gives the activity object a handle of its own type, which StateOf turns down
// because it is not an IntentState.
struct ActivityState : JavaHandle {};

JavaValue Fail(std::string message) {
  return JavaError{std::move(message)};
}

// The intent behind a value; nullptr for anything else (another bridge's object included).
std::shared_ptr<IntentState> StateOf(const JavaValue& value) {
  const auto* object = std::get_if<JavaObject>(&value);
  return object ? std::dynamic_pointer_cast<IntentState>(object->handle) : nullptr;
}

// Gives nullptr both for a missing argument and for one that is not a text, so callers need a
// single test. The pointer leads into `args` and lives no longer than they do.
const std::string* TextAt(const JavaArgs& args, std::size_t index) {
  return index < args.size() ? std::get_if<std::string>(&args[index]) : nullptr;
}

// An extra that was never put and one put as an empty text look the same to the caller.
std::string Extra(const IntentState& intent, std::string_view name) {
  auto it = intent.extras.find(name);
  return it == intent.extras.end() ? std::string() : it->second;
}

// A setter of one text that hands the intent back, as Android's do for chaining.
DesktopJavaBridge::Method TextSetter(std::string_view method, std::string IntentState::*member) {
  // `method` is captured as a view, so its characters must outlive the function made here; the
  // callers pass literals.
  return [method, member](const JavaObject& self, const JavaArgs& args) -> JavaValue {
    const auto intent = StateOf(self);
    const std::string* text = TextAt(args, 0);
    // Everything is checked before the assignment, so a failed call leaves the intent as it was.
    if (!intent || args.size() != 1 || !text)
      return Fail("android.content.Intent." + std::string(method) + " takes one text");
    (*intent).*member = *text;
    return self;
  };
}

void OpenShareSheet(const std::string& subject, const std::string& body, const std::string& title) {
  Platform* platform = Application::GetPlatform();
  if (!platform || platform->ShowShareSheet(subject, body, title)) return;
  // No sheet of the platform's own: the link is ready to paste, and the mail client offers it too.
  platform->SetClipboardText(body);
  // A raw & in either text would start a new field of the mailto link, hence the encoding. The
  // title has no place in a mail and is dropped.
  platform->OpenURL("mailto:?subject=" + PercentEncode(subject) + "&body=" + PercentEncode(body));
}

DesktopJavaBridge::ClassDef Intent() {
  DesktopJavaBridge::ClassDef intent;
  // JavaValue carries texts as std::string, which is also the type TextAt looks for, so the views
  // are copied into strings.
  intent.staticFields["ACTION_SEND"] = std::string(kActionSend);
  intent.staticFields["ACTION_CHOOSER"] = std::string(kActionChooser);
  intent.staticFields["EXTRA_SUBJECT"] = std::string(kExtraSubject);
  intent.staticFields["EXTRA_TEXT"] = std::string(kExtraText);
  intent.staticFields["EXTRA_INTENT"] = std::string(kExtraIntent);
  intent.staticFields["EXTRA_TITLE"] = std::string(kExtraTitle);
  intent.constructor = [](const JavaArgs& args) -> JavaValue {
    if (!args.empty()) return Fail("android.content.Intent is made without arguments here");
    return JavaObject{std::string(kIntent), std::make_shared<IntentState>()};
  };
  intent.methods["setAction"] = TextSetter("setAction", &IntentState::action);
  intent.methods["setType"] = TextSetter("setType", &IntentState::type);
  intent.methods["putExtra"] = [](const JavaObject& self, const JavaArgs& args) -> JavaValue {
    const auto intent = StateOf(self);
    const std::string* name = TextAt(args, 0);
    const std::string* value = TextAt(args, 1);
    // A name put twice keeps the later text. An intent as the value is not a text, so it fails
    // here.
    if (!intent || args.size() != 2 || !name || !value)
      return Fail("android.content.Intent.putExtra takes a name and a text here");
    intent->extras[*name] = *value;
    return self;
  };
  intent.staticMethods["createChooser"] = [](const JavaArgs& args) -> JavaValue {
    auto target = args.empty() ? nullptr : StateOf(args[0]);
    const std::string* title = TextAt(args, 1);
    if (args.size() != 2 || !target || !title)
      return Fail("android.content.Intent.createChooser takes an intent and a title");
    auto chooser = std::make_shared<IntentState>();
    chooser->action = kActionChooser;
    chooser->extras[std::string(kExtraTitle)] = *title;
    // The chooser shares the wrapped intent's state: extras put on that intent afterwards still
    // reach the share sheet.
    chooser->target = std::move(target);
    return JavaObject{std::string(kIntent), std::move(chooser)};
  };
  return intent;
}

DesktopJavaBridge::ClassDef Activity() {
  DesktopJavaBridge::ClassDef activity;
  activity.methods["startActivity"] = [](const JavaObject&, const JavaArgs& args) -> JavaValue {
    auto intent = args.size() == 1 ? StateOf(args[0]) : nullptr;
    if (!intent) return Fail("android.app.Activity.startActivity takes one intent");
    std::string title;
    // A chooser gives only its title; action, type and texts come from the intent it wraps. One
    // level is unwrapped, so a chooser of a chooser still has ACTION_CHOOSER at the next check and
    // fails.
    if (intent->action == kActionChooser) {
      title = Extra(*intent, kExtraTitle);
      intent = intent->target;
    }
    // The type must match exactly: an intent whose setType was never called has an empty type and
    // is refused.
    if (intent->action != kActionSend || intent->type != "text/plain")
      return Fail("no activity here handles the intent " + intent->action + " of " + intent->type);
    OpenShareSheet(Extra(*intent, kExtraSubject), Extra(*intent, kExtraText), title);
    return std::monostate{};
  };
  return activity;
}

}  // namespace

void DefineDesktopIntent(DesktopJavaBridge& bridge) {
  bridge.Define(std::string(kIntent), Intent());
  bridge.Define(std::string(kActivity), Activity());
  DesktopJavaBridge::ClassDef holder;
  // Call looks methods up by the object's class name, so this must be the name that Activity() is
  // defined under.
  holder.staticFields["currentActivity"] =
      JavaObject{std::string(kActivity), std::make_shared<ActivityState>()};
  bridge.Define(std::string(kActivityHolderClass), std::move(holder));
}

}  // namespace engine
