#include "engine/scenario/ScenarioRunner.h"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <sstream>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/InputFile.h"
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

std::string Number(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.6g", value);
  return buffer;
}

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
  if (std::fabs(value) > FLT_MAX)
    throw ScenarioError(std::string(command) + " takes numbers a float holds, not " + text);
  return static_cast<float>(value);
}

// What one scenario may ask for. Frames are run one by one, so their game time is bounded to what
// runs in minutes; sleep only moves the clock, so it may cover far more, within what the device
// clock's milliseconds hold exactly in a double.
constexpr double kMaxFrameSeconds = 31 * 24 * 3600.0;
constexpr double kMaxSleepSeconds = 1e12;
constexpr std::uintmax_t kMaxScenarioBytes = 16u << 20;

std::string Paths(const std::vector<Object*>& objects) {
  std::string paths;
  for (Object* o : objects) paths += (paths.empty() ? "" : ", ") + o->Path();
  return paths;
}

// Splits at spaces outside double quotes; a backslash inside quotes escapes the next character.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false, any = false;
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted && c == '\\' && i + 1 < line.size()) {
      word += c;
      word += line[++i];
    } else if (c == '"') {
      quoted = !quoted;
      word += c;
      any = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (any) words.push_back(word);
      word.clear();
      any = false;
    } else {
      word += c;
      any = true;
    }
  }
  if (any) words.push_back(word);
  return words;
}

}  // namespace

ScenarioRunner::ScenarioRunner(ScenarioHost& backend, std::function<Scene*()> start,
                               std::function<void()> quitSteps)
    : backend_(backend),
      start_(std::move(start)),
      quitSteps_(std::move(quitSteps)),
      errors_(&std::cout) {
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
    Input::PressForNextFrame(key->second, a[0] == "shift+tab");
  });
  AddCommand("wait", 1, 1, false, [this](const Args& a) {
    const double seconds = ParseNumber(a[0]);
    if (seconds < 0) throw ScenarioError("wait takes a number of seconds of 0 or more");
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
  commands_[name] = {minArgs, maxArgs, preStart, std::move(run)};
}

void ScenarioRunner::AddPrinter(const std::string& name,
                                std::function<std::vector<std::string>()> print) {
  printers_[name] = std::move(print);
}

Object& ScenarioRunner::FindOne(const std::string& name) const {
  auto found = scene_->FindAllByName(name);
  if (found.empty()) throw ScenarioError("no object is named " + name);
  if (found.size() > 1)
    throw ScenarioError("several objects are named " + name + ": " + Paths(found));
  return *found[0];
}

Object& ScenarioRunner::FindLive(const std::string& name) const {
  auto found = scene_->FindAllByName(name);
  std::erase_if(found, [](Object* o) { return !o->IsLive(); });
  if (found.empty()) throw ScenarioError("no live object is named " + name);
  if (found.size() > 1)
    throw ScenarioError("several live objects are named " + name + ": " + Paths(found));
  return *found[0];
}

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
  if (auto it = printers_.find(name); it != printers_.end()) return it->second();
  return {Describe(FindOne(name))};
}

void ScenarioRunner::Expect(const Line& line) {
  const std::string& field = line.args[1];
  std::string expected = line.rest;
  const std::vector<std::string> printed = PrintLines(line.args[0]);
  for (const std::string& word : printed.empty() ? std::vector<std::string>{} : Words(printed[0])) {
    const auto eq = word.find('=');
    if (eq == std::string::npos || word.substr(0, eq) != field) continue;
    const std::string actual = word.substr(eq + 1);
    // A text may be written as printed, or without its quotes (escapes still read as escapes).
    if (actual == expected || Unquote(actual) == Unquote("\"" + expected + "\"")) return;
    std::string message = "expected ";
    message.append(line.args[0]).append(" ").append(field).append(" ").append(expected);
    throw ScenarioError(message.append(", but it is ").append(actual));
  }
  throw ScenarioError(line.args[0] + " shows no field " + field);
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
  return LocalToScreen(object).Apply({(min.x + max.x) / 2, (min.y + max.y) / 2});
}

void ScenarioRunner::Tap(const std::string& what, Vec2 point) {
  const Selectable* hit = Pointer().Down(*scene_, point);
  backend_.Print("tap " + what + " hit=" + (hit ? hit->GetObject().Name() : "none"));
  Pointer().Up(*scene_, point);
}

long long ScenarioRunner::FramesWithinBudget(double frames, const std::string& command) {
  const double budget = kMaxFrameSeconds * backend_.Fps();
  if (frames > budget - static_cast<double>(framesAsked_))
    throw ScenarioError(command +
                        " would run this scenario past 31 days of frames (2678400 seconds) in "
                        "all; sleep moves the clock on without frames");
  framesAsked_ += static_cast<long long>(frames);
  return static_cast<long long>(frames);
}

void ScenarioRunner::RunFrames(long long count) {
  framesLeft_ = count;
  framesRun_ = 0;
  beforeFrame_ = nullptr;
}

void ScenarioRunner::RunFramesWith(long long count, std::function<void(long long)> beforeFrame) {
  RunFrames(count);
  beforeFrame_ = std::move(beforeFrame);
}

std::vector<ScenarioRunner::Line> ScenarioRunner::Parse(const std::string& text,
                                                        const std::string& fileName, bool& ok) {
  std::vector<Line> lines;
  std::istringstream in(text);
  std::string raw;
  int number = 0;
  ok = true;
  while (std::getline(in, raw)) {
    ++number;
    // "#" outside quotes starts a comment.
    bool quoted = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '"' && (i == 0 || raw[i - 1] != '\\')) quoted = !quoted;
      if (raw[i] == '#' && !quoted) {
        raw.resize(i);
        break;
      }
    }
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::vector<std::string> words = Words(raw);
    if (words.empty()) continue;
    Line line{number, words[0], {words.begin() + 1, words.end()}, {}};
    auto it = commands_.find(line.name);
    const int count = static_cast<int>(line.args.size());
    std::string problem;
    if (it == commands_.end())
      problem = "unknown command " + line.name;
    else if (count < it->second.minArgs || count > it->second.maxArgs)
      problem = line.name + " takes " + std::to_string(it->second.minArgs) +
                (it->second.maxArgs != it->second.minArgs ? " or more" : "") + " argument(s)";
    if (!problem.empty()) {
      *errors_ << "scenario " << fileName << ":" << number << ": " << problem << std::endl;
      ok = false;
      return lines;
    }
    if (line.name == "expect") {
      // VALUE is the rest of the line after FIELD, spaces included.
      std::size_t pos = raw.find_first_not_of(" \t");
      for (int skip = 0; skip < 3; ++skip) {
        pos = raw.find_first_of(" \t", pos);
        pos = raw.find_first_not_of(" \t", pos);
      }
      line.rest = raw.substr(pos);
      while (!line.rest.empty() && (line.rest.back() == ' ' || line.rest.back() == '\t'))
        line.rest.pop_back();
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

void ScenarioRunner::Execute(const Line& line) {
  if (line.name == "expect") {
    Expect(line);
    return;
  }
  commands_.at(line.name).run(line.args);
}

ScenarioRunner::Outcome ScenarioRunner::Run(const std::string& file) {
  if (!Load(file)) return Outcome::Failed;
  for (;;)
    if (const auto outcome = Step()) return *outcome;
}

ScenarioRunner::Outcome ScenarioRunner::RunText(const std::string& text,
                                                const std::string& fileName) {
  if (!LoadText(text, fileName)) return Outcome::Failed;
  for (;;)
    if (const auto outcome = Step()) return *outcome;
}

bool ScenarioRunner::Load(const std::string& file) {
  std::string text, error;
  if (!ReadInputFile(file, kMaxScenarioBytes, text, error)) {
    *errors_ << "scenario " << file << ":0: " << error << std::endl;
    return false;
  }
  return LoadText(text, file);
}

bool ScenarioRunner::LoadText(const std::string& text, const std::string& fileName) {
  bool ok = true;
  lines_ = Parse(text, fileName, ok);
  fileName_ = fileName;
  next_ = 0;
  return ok;
}

std::optional<ScenarioRunner::Outcome> ScenarioRunner::Step() {
  if (framesLeft_ == 0)
    if (const auto outcome = RunLines()) return outcome;
  if (beforeFrame_) beforeFrame_(++framesRun_);
  backend_.RunFrame(*scene_);
  if (backend_.QuitRequested()) quit_ = true;
  if (--framesLeft_ > 0 && !quit_) return std::nullopt;
  // The line's frames are done: on to the next line.
  framesLeft_ = 0;
  beforeFrame_ = nullptr;
  ++next_;
  return std::nullopt;
}

bool ScenarioRunner::Start() {
  if (started_) return scene_ != nullptr;
  // Set-up commands at the top run before the app starts.
  for (; next_ < lines_.size() && commands_.at(lines_[next_].name).preStart; ++next_) {
    try {
      Execute(lines_[next_]);
    } catch (const ScenarioError& e) {
      Fail(lines_[next_], e.what());
      return false;
    }
  }
  started_ = true;
  scene_ = start_();
  return scene_ != nullptr;
}

std::optional<ScenarioRunner::Outcome> ScenarioRunner::RunLines() {
  if (!Start()) return Outcome::Failed;
  for (; next_ < lines_.size() && !quit_; ++next_) {
    try {
      Execute(lines_[next_]);
    } catch (const ScenarioError& e) {
      return Fail(lines_[next_], e.what());
    }
    if (framesLeft_ > 0) return std::nullopt;
    if (backend_.QuitRequested()) quit_ = true;
  }
  if (!quit_) return Outcome::Ended;
  quitSteps_();
  scene_ = nullptr;
  return Outcome::Quit;
}

ScenarioRunner::Outcome ScenarioRunner::Fail(const Line& line, const std::string& message) {
  *errors_ << "scenario " << fileName_ << ":" << line.number << ": " << message << std::endl;
  return Outcome::Failed;
}

}  // namespace engine
