// Contrast of every label of the layout against what is drawn behind it, computed from the
// layout's own colours: the images before the label in drawing order that cover it (in each state
// a control can be in: usable or not, a toggle on or off), over the background picture under the
// label in both of its tones. Text needs 4.5:1, large text (24 units and up) 3:1.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/Assets.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace {

using engine::Color;
using engine::Object;
using engine::Vec2;

struct Box {
  Vec2 min, max;
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
};

Box ScreenBox(const Object& o) {
  Vec2 min, max;
  engine::LocalRect(o, min, max);
  const engine::Affine2 t = engine::LocalToScreen(o);
  const Vec2 a = t.Apply(min), b = t.Apply(max);
  return {{std::min(a.x, b.x), std::min(a.y, b.y)}, {std::max(a.x, b.x), std::max(a.y, b.y)}};
}

double Channel(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double Luminance(const Color& c) {
  return 0.2126 * Channel(c.r) + 0.7152 * Channel(c.g) + 0.0722 * Channel(c.b);
}
double Contrast(const Color& a, const Color& b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}
// `top` blended over an opaque `under`, as the renderer blends.
Color Over(const Color& top, const Color& under) {
  const float a = top.a;
  return {top.r * a + under.r * (1 - a), top.g * a + under.g * (1 - a),
          top.b * a + under.b * (1 - a), 1};
}

// The Start panel shows its ask button or its hint, never both.
const std::map<std::string, std::string> kNeverTogether = {{"TipText", "NewGameBTN"}};

// The statuses the free-life video writes into AlertText carry colours of their own.
const std::map<std::string, std::vector<std::string>> kRuntimeColours = {
    {"AlertText", {"#E9AF35FF", "#FFFFFFFF"}}};

Color FromHex(const std::string& hex) {
  auto byte = [&](int i) { return std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0f; };
  return {byte(0), byte(1), byte(2), hex.size() >= 9 ? byte(3) : 1.0f};
}

struct Layer {
  const Object* owner;
  Box box;
  Color color;
  bool control;  // a button or toggle: drawn dimmed while not usable
  bool toggleGraphic;
};

class ContrastTest : public ::testing::Test {
 protected:
  testing_support::Harness app;
  engine::Pixels sky;
  Color tones[2];

  void SetUp() override {
    ASSERT_EQ(app.LoadMain(false), "");
    const auto& background = app.Get<engine::Image>("Background");
    std::string error;
    ASSERT_TRUE(engine::LoadImageFile(engine::Assets::Path(background.sprite), sky, error))
        << error;
    // The title's tone and the answer's.
    tones[0] = background.GetColor();
    tones[1] = Color::FromBytes(35, 35, 35);
  }

  // The background picture at a point of the screen, averaged over a few units so that a single
  // star does not count as what a whole letter stands on.
  Color Sky(Vec2 p, const Color& tone) const {
    const double u = (p.x / engine::Screen::size.x + 0.5) * sky.width;
    const double v = (0.5 - p.y / engine::Screen::size.y) * sky.height;
    double sum[3] = {0, 0, 0};
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const int x = std::clamp(static_cast<int>(u) + dx, 0, sky.width - 1);
        const int y = std::clamp(static_cast<int>(v) + dy, 0, sky.height - 1);
        const std::size_t i = (static_cast<std::size_t>(y) * sky.width + x) * 4;
        for (int c = 0; c < 3; ++c) sum[c] += sky.rgba[i + c] / 255.0;
        ++n;
      }
    return {static_cast<float>(sum[0] / n * tone.r), static_cast<float>(sum[1] / n * tone.g),
            static_cast<float>(sum[2] / n * tone.b), 1};
  }
};

// The objects of the screen in drawing order, with the panel each belongs to.
void Walk(const Object& o, std::vector<const Object*>& order) {
  order.push_back(&o);
  for (const auto& child : o.Children()) Walk(*child, order);
}

bool IsAncestor(const Object* a, const Object* of) {
  for (const Object* o = of; o; o = o->Parent())
    if (o == a) return true;
  return false;
}

// The panel an object sits on ("...UICanvas"), or null for what every panel shares.
const Object* Panel(const Object* o) {
  for (; o; o = o->Parent())
    if (o->Name().ends_with("UICanvas")) return o;
  return nullptr;
}

TEST_F(ContrastTest, EveryLabelStandsOutFromWhatIsBehindIt) {
  std::vector<const Object*> order;
  for (const auto& root : app.scene->Roots()) Walk(*root, order);
  std::vector<Layer> drawn;
  const std::string skySprite = app.Get<engine::Image>("Background").sprite;
  int labels = 0;
  for (const Object* o : order) {
    // The background picture (the screen's, and the answer card's) is the sky itself.
    if (auto* image = o->GetComponent<engine::Image>(); image && image->sprite != skySprite) {
      const bool graphic = o->Parent() && o->Parent()->GetComponent<engine::Toggle>() &&
                           o->Parent()->GetComponent<engine::Toggle>()->graphic == o;
      drawn.push_back({o, ScreenBox(*o), image->GetColor(),
                       o->GetComponent<engine::Button>() || o->GetComponent<engine::Toggle>(),
                       graphic});
    }
    auto* text = o->GetComponent<engine::Text>();
    if (!text) continue;
    ++labels;
    // What may lie behind: images on this label's panel (or on none), shown with it.
    std::vector<Layer> behind;
    for (const Layer& l : drawn) {
      if (l.owner == o) continue;
      bool excluded = false;
      for (const auto& [a, b] : kNeverTogether)
        for (const Object* p = o; p; p = p->Parent())
          excluded = excluded || (p->Name() == a && l.owner->Name() == b);
      if (excluded) continue;
      const Object* panel = Panel(l.owner);
      if (panel && panel != Panel(o)) continue;
      const bool shownWith = IsAncestor(l.owner, o) || l.toggleGraphic || [&] {
        for (const Object* p = l.owner; p; p = p->Parent())
          if (!p->ActiveSelf() && !IsAncestor(p, o)) return false;
        return true;
      }();
      if (shownWith) behind.push_back(l);
    }
    std::vector<Color> colours = {text->GetColor()};
    static const std::regex tag("<color=(#[0-9A-Fa-f]{8})>");
    for (std::sregex_iterator m(text->GetText().begin(), text->GetText().end(), tag), end; m != end;
         ++m)
      colours.push_back(FromHex((*m)[1]));
    if (auto extra = kRuntimeColours.find(o->Name()); extra != kRuntimeColours.end())
      for (const std::string& hex : extra->second) colours.push_back(FromHex(hex));
    const bool large = text->fontSize >= 24;
    const double needed = large ? 3.0 : 4.5;
    const Box box = ScreenBox(*o);
    // Each layer that may change (a control's usable state, a toggle's mark) takes both states.
    std::vector<std::size_t> varying;
    for (std::size_t i = 0; i < behind.size(); ++i)
      if (behind[i].control || behind[i].toggleGraphic) varying.push_back(i);
    double worst = 1e9;
    std::string where;
    for (unsigned state = 0; state < (1u << varying.size()); ++state) {
      std::vector<bool> off(behind.size(), false);  // dimmed control or hidden mark
      for (std::size_t k = 0; k < varying.size(); ++k) off[varying[k]] = (state >> k) & 1;
      for (const Color& tone : tones)
        for (float fy = 0.1f; fy < 1; fy += 0.2f)
          for (float fx = 0.05f; fx < 1; fx += 0.1f) {
            const Vec2 p{box.min.x + (box.max.x - box.min.x) * fx,
                         box.min.y + (box.max.y - box.min.y) * fy};
            Color under = Sky(p, tone);
            for (std::size_t i = 0; i < behind.size(); ++i) {
              const Layer& l = behind[i];
              if (!l.box.Contains(p)) continue;
              if (off[i] && l.toggleGraphic) continue;
              Color c = l.color;
              if (off[i] && l.control) c = engine::Unusable(c);
              under = Over(c, under);
            }
            for (const Color& colour : colours) {
              const double ratio = Contrast(Over(colour, under), under);
              if (ratio < worst) {
                worst = ratio;
                where = "state " + std::to_string(state);
              }
            }
          }
    }
    EXPECT_GE(worst, needed) << o->Path() << " " << where;
  }
  EXPECT_GT(labels, 40);
}

}  // namespace
