// The scenario commands and their names for objects, and what print shows of an object.
#include "engine/scenario/ScenarioRunner.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iostream>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scenario/PointerCommands.h"
#include "engine/scenario/PrefsCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

// Six significant digits hide float noise: 0.1f prints as 0.1, not 0.10000000149. Larger values
// round: 1234567 gives 1.23457e+06.
std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

// std::stod stops at the first character it cannot use, so the count it reports must cover the
// whole text: "12abc" uses 2 of 5 and is refused. It also reads "inf" and "nan", which the finite
// check turns away, and throws on 1e999.
double NumberOf(const std::string& text) {
  std::size_t used = 0;
  double value = 0;
  try {
    value = std::stod(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used != text.size() || !std::isfinite(value))
    throw ScenarioError("\"" + text + "\" is not a number");
  return value;
}

// A number that the engine keeps as a float: one past a float's range is refused, not converted.
float ParseFloat(const std::string& text, const char* command) {
  const double value = NumberOf(text);
  // 1e39 is a finite double but past FLT_MAX, about 3.4e38; the check comes before the cast
  // because converting an out-of-range value is undefined.
  if (std::fabs(value) > FLT_MAX)
    throw ScenarioError(std::string(command) + " takes numbers a float holds, not " + text);
  return static_cast<float>(value);
}

// What one scenario may ask for. Frames are run one by one, so their game time is bounded to what
// runs in minutes; sleep only moves the clock, so it may cover far more, within what the device
// clock's milliseconds hold exactly in a double.
constexpr double kMaxFrameSeconds = 31 * 24 * 3600.0;
// 1e12 seconds are 1e15 milliseconds, below the 2^53 (about 9e15) up to which a double holds every
// whole number.
constexpr double kMaxSleepSeconds = 1e12;

std::string Paths(const std::vector<Object*>& objects) {
  std::string paths;
  for (Object* o : objects) paths += (paths.empty() ? "" : ", ") + o->Path();
  return paths;
}

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioHost& backend, std::function<Scene*()> start,
                               std::function<void()> quitSteps)
    : backend_(backend),
      start_(std::move(start)),
      quitSteps_(std::move(quitSteps)),
      errors_(&std::cout) {
  // Captured by value in the commands below, since this local is gone when they run. It looks the
  // name up at each call, so a command acts on the object live at that moment.
  auto object = [this](const Args& a) -> Object& { return FindLive(a[0]); };
  AddCommand("click", 1, 1, false, [object](const Args& a) {
    Object& o = object(a);
    auto* button = o.GetComponent<Button>();
    if (!button) throw ScenarioError(o.Path() + " is no button");
    if (!button->Interactable()) throw ScenarioError(o.Path() + " is not interactable");
    button->Click();
  });
  AddCommand("tap", 1, 2, false, [this](const Args& a) {
    if (a.size() == 1) {
      Tap(a[0], Centre(FindLive(a[0])));
      return;
    }
    const float x = ParseFloat(a[0], "tap"), y = ParseFloat(a[1], "tap");
    // The arguments count from the top left corner with y down; the pointer's space has its origin
    // mid-screen with y up. On an 800 x 600 screen, "tap 100 50" presses at (-300, 250).
    Tap(Number(x) + "," + Number(y), {x - Screen::size.x / 2, Screen::size.y / 2 - y});
  });
  AddCommand("toggle", 2, 2, false, [object](const Args& a) {
    Object& o = object(a);
    auto* toggle = o.GetComponent<Toggle>();
    if (!toggle) throw ScenarioError(o.Path() + " is no toggle");
    if (a[1] != "on" && a[1] != "off") throw ScenarioError("toggle takes on or off");
    if (!toggle->Interactable()) throw ScenarioError(o.Path() + " is not interactable");
    toggle->SetIsOn(a[1] == "on");
  });
  AddCommand("slide", 2, 2, false, [object](const Args& a) {
    Object& o = object(a);
    auto* slider = o.GetComponent<Slider>();
    if (!slider) throw ScenarioError(o.Path() + " is no slider");
    if (!slider->Interactable()) throw ScenarioError(o.Path() + " is not interactable");
    slider->SetValue(ParseFloat(a[1], "slide"));
  });
  AddCommand("key", 1, 1, false, [](const Args& a) {
    static const std::map<std::string, KeyCode> keys = {
        {"back", KeyCode::Escape},      {"tab", KeyCode::Tab},     {"shift+tab", KeyCode::Tab},
        {"enter", KeyCode::Return},     {"space", KeyCode::Space}, {"left", KeyCode::LeftArrow},
        {"right", KeyCode::RightArrow}, {"up", KeyCode::UpArrow},  {"down", KeyCode::DownArrow},
    };
    const auto key = keys.find(a[0]);
    if (key == keys.end())
      throw ScenarioError("key takes back, tab, shift+tab, enter, space, left, right, up or down");
    // tab and shift+tab share a key code, so the flag alone tells them apart. The command runs no
    // frame itself; a wait or frames has to follow for the press to be seen.
    Input::PressForNextFrame(key->second, a[0] == "shift+tab");
  });
  AddCommand("wait", 1, 1, false, [this](const Args& a) {
    const double seconds = ParseNumber(a[0]);
    if (seconds < 0) throw ScenarioError("wait takes a number of seconds of 0 or more");
    // Part frames round up, so 0.01 s at 60 fps is one frame. The 1e-6 absorbs rounding error:
    // 0.07 * 100 comes to 7.000000000000001, which would otherwise become 8 frames.
    RunFrames(FramesWithinBudget(std::ceil(seconds * backend_.Fps() - 1e-6), "wait " + a[0]));
  });
  AddCommand("frames", 1, 1, false, [this](const Args& a) {
    const double n = ParseNumber(a[0]);
    if (n < 0 || n != std::floor(n)) throw ScenarioError("frames takes a whole number");
    RunFrames(FramesWithinBudget(n, "frames " + a[0]));
  });
  AddCommand("pause", 0, 0, false, [this](const Args&) { scene_->SetPaused(true); });
  AddCommand("resume", 0, 0, false, [this](const Args&) { scene_->SetPaused(false); });
  AddCommand("sleep", 1, 1, false, [this](const Args& a) {
    const double seconds = ParseNumber(a[0]);
    if (seconds < 0) throw ScenarioError("sleep takes a number of seconds of 0 or more");
    // The limit is on the sum of the sleeps, and a refused sleep is not added to it.
    if (seconds > kMaxSleepSeconds - slept_)
      throw ScenarioError("sleep " + a[0] +
                          " would take the sleeps of this scenario past 1e12 seconds in all");
    slept_ += seconds;
    backend_.Sleep(seconds);
  });
  AddCommand("quit", 0, 0, false, [](const Args&) { Application::Quit(); });
  AddCommand("print", 1, 1, false, [this](const Args& a) {
    for (const std::string& line : PrintLines(a[0])) backend_.Print(line);
  });
  // Only the argument bounds are registered here. The function is empty, and calling it would
  // throw std::bad_function_call, so the name must be handled before that.
  AddCommand("expect", 3, 1000, false, nullptr);
  AddPrefsCommands(*this);
  AddPointerCommands(*this);
  AddPrinter("focus", [this] {
    const auto focus = scene_->FindActiveComponents<KeyboardFocus>();
    const Selectable* focused = focus.empty() ? nullptr : focus.front()->Focused();
    return std::vector<std::string>{"focus " + (focused ? focused->GetObject().Name() : "none")};
  });
}

void ScenarioRunner::AddCommand(const std::string& name, int minArgs, int maxArgs, bool preStart,
                                std::function<void(const Args&)> run) {
  // A name registered again replaces the earlier entry, built-in commands included.
  commands_[name] = {minArgs, maxArgs, preStart, std::move(run)};
}

void ScenarioRunner::AddPrinter(const std::string& name,
                                std::function<std::vector<std::string>()> print) {
  printers_[name] = std::move(print);
}

// Does not filter out inactive objects, so print can show one with active=false. A shared name is
// an error listing the paths, rather than a silent pick of the first.
Object& ScenarioRunner::FindOne(const std::string& name) const {
  auto found = scene_->FindAllByName(name);
  if (found.empty()) throw ScenarioError("no object is named " + name);
  if (found.size() > 1)
    throw ScenarioError("several objects are named " + name + ": " + Paths(found));
  return *found[0];
}

Object& ScenarioRunner::FindLive(const std::string& name) const {
  auto found = scene_->FindAllByName(name);
  // Filtered before counting, so a hidden namesake does not make the name ambiguous: of two
  // objects called Play with one live, the live one is returned.
  std::erase_if(found, [](Object* o) { return !o->IsLive(); });
  if (found.empty()) throw ScenarioError("no live object is named " + name);
  if (found.size() > 1)
    throw ScenarioError("several live objects are named " + name + ": " + Paths(found));
  return *found[0];
}

// Keeps a text on one output line: a line break becomes the two characters \n, and quotes and
// backslashes get a backslash in front. Unquote reverses it.
std::string ScenarioRunner::Quote(const std::string& text) {
  std::string quoted = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      quoted += '\\';
      quoted += c;
    } else if (c == '\n') {
      quoted += "\\n";
    } else {
      quoted += c;
    }
  }
  return quoted + "\"";
}

std::string ScenarioRunner::Unquote(const std::string& value) {
  if (value.size() < 2 || value.front() != '"' || value.back() != '"') return value;
  std::string out;
  for (std::size_t i = 1; i + 1 < value.size(); ++i) {
    // The bound keeps a backslash from consuming the closing quote: in the four characters "a\"
    // the backslash has only that quote after it, so it stays as a plain backslash.
    if (value[i] == '\\' && i + 2 < value.size()) {
      const char n = value[++i];
      out += n == 'n' ? '\n' : n;
    } else {
      out += value[i];
    }
  }
  return out;
}

std::string ScenarioRunner::Describe(Object& object) {
  std::string line = object.Name() + " active=" + (object.IsLive() ? "true" : "false");
  if (auto* text = object.GetComponent<Text>()) line += " text=" + Quote(text->GetText());
  if (auto* selectable = object.GetComponent<Selectable>())
    line += std::string(" interactable=") + (selectable->Interactable() ? "true" : "false");
  if (auto* toggle = object.GetComponent<Toggle>())
    line += std::string(" value=") + (toggle->IsOn() ? "true" : "false");
  if (auto* slider = object.GetComponent<Slider>()) line += " value=" + Number(slider->Value());
  // The cross-fade's alpha is printed apart from the colour's own, so a fade can be followed while
  // color= stays the same.
  if (auto* graphic = object.GetComponent<Graphic>()) {
    const Color& c = graphic->GetColor();
    line += " color=" + Number(c.r) + "," + Number(c.g) + "," + Number(c.b) + "," + Number(c.a);
    line += " alpha=" + Number(graphic->CrossFadeAlphaValue());
  }
  if (auto* list = object.GetComponent<ScrollView>())
    line += " scroll=" + Number(list->Offset()) + "/" + Number(list->MaxOffset());
  if (auto* particles = object.GetComponent<ParticleSystem>())
    line += " material=" + (particles->material ? particles->material->Name() : "none");
  return line;
}

std::vector<std::string> ScenarioRunner::PrintLines(const std::string& name) {
  // Printers come first: an object named like one, such as "focus", is not reached by print.
  if (auto it = printers_.find(name); it != printers_.end()) return it->second();
  return {Describe(FindOne(name))};
}

double ScenarioRunner::ParseNumber(const std::string& text) {
  return NumberOf(text);
}

PointerInput& ScenarioRunner::Pointer() {
  PointerInput* pointer = backend_.Pointer();
  return pointer ? *pointer : pointer_;
}

Vec2 ScenarioRunner::Centre(Object& object) {
  Vec2 min, max;
  LocalRect(object, min, max);
  // The middle is taken in the object's own space and then transformed, so it holds wherever the
  // pivot lies: corners (0, -20) and (100, 0) give (50, -10) before the transform.
  return LocalToScreen(object).Apply({(min.x + max.x) / 2, (min.y + max.y) / 2});
}

// Press and release happen in one call at one point, with no frame between them. The hit is
// printed before Up, so this line precedes anything the release sets off.
void ScenarioRunner::Tap(const std::string& what, Vec2 point) {
  const Selectable* hit = Pointer().Down(*scene_, point);
  backend_.Print("tap " + what + " hit=" + (hit ? hit->GetObject().Name() : "none"));
  Pointer().Up(*scene_, point);
}

long long ScenarioRunner::FramesWithinBudget(double frames, const std::string& command) {
  const double budget = kMaxFrameSeconds * backend_.Fps();
  // Compared as doubles before the casts below, since a count like 1e300 does not fit a long long.
  // The total is shared by wait, frames and drag; at 60 fps it allows 160704000 frames.
  if (frames > budget - static_cast<double>(framesAsked_))
    throw ScenarioError(command +
                        " would run this scenario past 31 days of frames (2678400 seconds) in "
                        "all; sleep moves the clock on without frames");
  framesAsked_ += static_cast<long long>(frames);
  return static_cast<long long>(frames);
}

// Only records the request and returns, so a command ends before its frames run; a callback for
// them must own what it captures. Clearing beforeFrame_ keeps an earlier drag's movement out of a
// later wait.
void ScenarioRunner::RunFrames(long long count) {
  framesLeft_ = count;
  framesRun_ = 0;
  beforeFrame_ = nullptr;
}

void ScenarioRunner::RunFramesWith(long long count, std::function<void(long long)> beforeFrame) {
  // Has to come first, because RunFrames clears the callback set next.
  RunFrames(count);
  beforeFrame_ = std::move(beforeFrame);
}

}  // namespace engine
