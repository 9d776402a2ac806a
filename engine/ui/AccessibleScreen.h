#pragma once
// What a screen reader needs of the screen: the usable controls in the keyboard's order, each with
// its role, its name (the words it shows), its state and where it lies, and the labels whose
// changes are announced (a count, an answer, the lives). The web page mirrors it as real buttons
// over its canvas (app/web/mirror.js); the description itself knows no platform.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Scene;
class Selectable;
class Text;

struct AccessibleControl {
  // Switch: a lone toggle or a two-position slider (checked = on, or at its end); Radio: a toggle
  // of a group (checked = chosen).
  enum class Role { Button, Switch, Radio, Slider };
  Role role = Role::Button;
  std::string name;  // its words (or its label's), then those of what it acts on
  bool checked = false;
  float value = 0, minValue = 0, maxValue = 0;  // Slider
  Vec2 centre;                                  // screen space: where a tap on it goes
  Vec2 min, max;  // screen space: the box that reaches it (its rect and touch margin)
  Selectable* control = nullptr;
  friend bool operator==(const AccessibleControl&, const AccessibleControl&) = default;
};

struct AccessibleScreen {
  struct Announcement {
    std::string key;  // the label's path
    std::string text;
    friend bool operator==(const Announcement&, const Announcement&) = default;
  };
  struct Passage {
    std::string key;  // the label's path
    std::string text;
    Vec2 min, max;  // screen space
    friend bool operator==(const Passage&, const Passage&) = default;
  };

  std::vector<AccessibleControl> controls;
  std::vector<Announcement> announced;
  // The words shown outside the controls (what to think of, a status, the version), in reading
  // order; not the labels that name a control or are announced.
  std::vector<Passage> texts;
  std::string language;  // Application::DisplayLanguage

  static AccessibleScreen Describe(Scene& scene);
  // Equal descriptions give the page the same text (in the same window), so a page that has one
  // need not be sent the text again.
  friend bool operator==(const AccessibleScreen&, const AccessibleScreen&) = default;
  // For the page: {"lang", "window": [w, h], "controls": [{"role", "name", "checked", "value",
  // "min", "max", "box": [x, y, w, h], "tap": [x, y]}], "live": [{"key", "text"}],
  // "texts": [{"key", "text", "box"}]}, positions in layout units from the window's top-left.
  std::string ToJson() const;
};

// The words a label shows: its text without rich-text tags, its lines joined by spaces.
std::string VisibleText(const Text& label);

// The words of a visible text as a control's name says them: without the ornaments at its ends
// ("Paylaşmak için —>", "» next", "cevap ->" lose their arrows), the drawn text unchanged. A text
// of nothing but ornaments is kept, as the only words there are.
std::string SpokenWords(std::string_view text);

}  // namespace engine
