#include "engine/ui/AccessibleScreen.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>

#include "engine/core/Application.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Utf8.h"
#include "engine/ui/Button.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
namespace {

void Append(std::string& name, const std::string& words) {
  if (words.empty()) return;
  if (!name.empty()) name += ' ';
  name += words;
}

// Characters drawn as ornament rather than read: the ASCII that draws arrows ("->", "<=", "~>"),
// guillemets, bullets, dashes, and the blocks of arrows and of geometric shapes (triangles).
bool Decorative(char32_t c) {
  constexpr std::u32string_view marks = U"-<>=~*|\u00AB\u00BB\u00B7\u2039\u203A\u2022";
  return marks.find(c) != std::u32string_view::npos || (c >= 0x2012 && c <= 0x2015) ||
         (c >= 0x2190 && c <= 0x21FF) || (c >= 0x25A0 && c <= 0x25FF) ||
         (c >= 0x27F0 && c <= 0x27FF) || (c >= 0x2900 && c <= 0x297F) ||
         (c >= 0x2B00 && c <= 0x2BFF);
}

bool AllDecorative(std::string_view word) {
  for (std::size_t pos = 0; pos < word.size();)
    if (!Decorative(DecodeUtf8(word, pos))) return false;
  return true;
}

// A control of the description. A list is none (the keyboard's order has none): its rows' words
// are read as any others.
bool IsControl(const Object& object) {
  for (const auto& c : object.Components())
    if (dynamic_cast<const Selectable*>(c.get()) && !dynamic_cast<const ScrollView*>(c.get()))
      return true;
  return false;
}

// The words of the live labels under `object`, in drawing order, for the name of the control on
// `self`. A label whose Text is turned off is not drawn but still names its control (the word for
// an icon). Announced labels (a count inside its button) are read as themselves, and another
// control's words (a neighbour in the row that names this one) as its own name, not as part of
// this one's.
void Words(const Object& object, const Object& self, std::string& name) {
  if (!object.IsLive() || (&object != &self && IsControl(object))) return;
  if (const auto* label = object.GetComponent<Text>(); label && !label->announce)
    Append(name, SpokenWords(VisibleText(*label)));
  for (const auto& child : object.Children()) Words(*child, self, name);
}

void Announced(const Object& object, std::vector<AccessibleScreen::Announcement>& found) {
  if (!object.IsLive()) return;
  if (const auto* label = object.GetComponent<Text>(); label && label->announce) {
    std::string text = VisibleText(*label);
    if (!text.empty()) found.push_back({object.Path(), std::move(text)});
  }
  for (const auto& child : object.Children()) Announced(*child, found);
}

// Labels outside the controls, skipping those that name one.
void Passages(const Object& object, const std::vector<const Object*>& naming,
              std::vector<AccessibleScreen::Passage>& found) {
  if (!object.IsLive() || IsControl(object)) return;
  const auto* label = object.GetComponent<Text>();
  if (label && !label->announce &&
      std::find(naming.begin(), naming.end(), &object) == naming.end()) {
    AccessibleScreen::Passage passage{object.Path(), VisibleText(*label), {}, {}};
    ScreenBounds(object, passage.min, passage.max);
    if (!passage.text.empty()) found.push_back(std::move(passage));
  }
  for (const auto& child : object.Children()) Passages(*child, naming, found);
}

// Rows from the top, each row from the left, as the keyboard orders the controls.
void ReadingOrder(std::vector<AccessibleScreen::Passage>& texts) {
  auto centreY = [](const AccessibleScreen::Passage& p) { return (p.min.y + p.max.y) / 2; };
  std::stable_sort(texts.begin(), texts.end(),
                   [&](const auto& a, const auto& b) { return centreY(a) > centreY(b); });
  for (std::size_t first = 0; first < texts.size();) {
    const float reach = (texts[first].max.y - texts[first].min.y) / 2;
    std::size_t end = first + 1;
    while (end < texts.size() && centreY(texts[first]) - centreY(texts[end]) <= reach) ++end;
    std::stable_sort(texts.begin() + static_cast<long>(first),
                     texts.begin() + static_cast<long>(end),
                     [](const auto& a, const auto& b) { return a.min.x < b.min.x; });
    first = end;
  }
}

AccessibleControl DescribeControl(Selectable& control) {
  AccessibleControl c;
  c.control = &control;
  if (auto* toggle = dynamic_cast<Toggle*>(&control)) {
    c.role = toggle->Group() ? AccessibleControl::Role::Radio : AccessibleControl::Role::Switch;
    c.checked = toggle->IsOn();
  } else if (auto* slider = dynamic_cast<Slider*>(&control)) {
    c.role = slider->IsSwitch() ? AccessibleControl::Role::Switch : AccessibleControl::Role::Slider;
    c.checked = slider->Value() == slider->maxValue;
    c.value = slider->Value();
    c.minValue = slider->minValue;
    c.maxValue = slider->maxValue;
  }
  const Object& object = control.GetObject();
  Words(control.label ? *control.label : object, object, c.name);
  if (control.subject) Words(*control.subject, object, c.name);

  ScreenBounds(object, c.min, c.max, control.touchMargin);
  Vec2 min, max;
  LocalRect(object, min, max);
  c.centre = LocalToScreen(object).Apply({(min.x + max.x) / 2, (min.y + max.y) / 2});
  return c;
}

const char* RoleName(AccessibleControl::Role role) {
  switch (role) {
    case AccessibleControl::Role::Switch:
      return "switch";
    case AccessibleControl::Role::Radio:
      return "radio";
    case AccessibleControl::Role::Slider:
      return "slider";
    case AccessibleControl::Role::Button:
      break;
  }
  return "button";
}

}  // namespace

std::string VisibleText(const Text& label) {
  const std::string& text = label.GetText();
  std::string words;
  for (std::size_t i = 0; i < text.size();) {
    if (label.richText && text[i] == '<')
      if (const auto tag = ParseRichTag(std::string_view(text).substr(i))) {
        i += tag->length;
        continue;
      }
    words += text[i] == '\n' ? ' ' : text[i];
    ++i;
  }
  return words;
}

std::string SpokenWords(std::string_view text) {
  // From the first word that is not all ornament to the end of the last; the spaces between are
  // kept as they are.
  std::size_t from = std::string_view::npos, to = 0;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find(' ', at), text.size());
    if (end > at && !AllDecorative(text.substr(at, end - at))) {
      from = std::min(from, at);
      to = end;
    }
    at = end + 1;
  }
  return std::string(from == std::string_view::npos ? text : text.substr(from, to - from));
}

AccessibleScreen AccessibleScreen::Describe(Scene& scene) {
  AccessibleScreen screen;
  screen.language = Application::DisplayLanguage();
  std::vector<const Object*> naming;
  for (Selectable* control : FocusOrder(scene)) {
    screen.controls.push_back(DescribeControl(*control));
    for (const Object* words : {control->label, control->subject})
      if (words) naming.push_back(words);
  }
  for (const auto& root : scene.Roots()) {
    Announced(*root, screen.announced);
    Passages(*root, naming, screen.texts);
  }
  ReadingOrder(screen.texts);
  return screen;
}

std::string AccessibleScreen::ToJson() const {
  using Json = nlohmann::json;
  // Screen space has its origin at the window's centre and y up; the page counts from the top
  // left, y down.
  const Vec2 half{Screen::window.x / 2, Screen::window.y / 2};
  auto box = [&](Vec2 min, Vec2 max) {
    return Json{min.x + half.x, half.y - max.y, max.x - min.x, max.y - min.y};
  };
  Json controlsJson = Json::array();
  for (const AccessibleControl& c : controls) {
    Json entry = {{"role", RoleName(c.role)},
                  {"name", c.name},
                  {"box", box(c.min, c.max)},
                  {"tap", {c.centre.x + half.x, half.y - c.centre.y}}};
    if (c.role != AccessibleControl::Role::Button) entry["checked"] = c.checked;
    if (c.role == AccessibleControl::Role::Slider) {
      entry["value"] = c.value;
      entry["min"] = c.minValue;
      entry["max"] = c.maxValue;
    }
    controlsJson.push_back(std::move(entry));
  }
  Json live = Json::array();
  for (const Announcement& a : announced) live.push_back({{"key", a.key}, {"text", a.text}});
  Json textsJson = Json::array();
  for (const Passage& p : texts)
    textsJson.push_back({{"key", p.key}, {"text", p.text}, {"box", box(p.min, p.max)}});
  const Json all = {{"lang", language},
                    {"window", {Screen::window.x, Screen::window.y}},
                    {"controls", std::move(controlsJson)},
                    {"live", std::move(live)},
                    {"texts", std::move(textsJson)}};
  // A damaged text must not stop the description: invalid UTF-8 is replaced.
  return all.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace engine
