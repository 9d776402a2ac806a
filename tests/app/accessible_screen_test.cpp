// The screen as a screen reader gets it, on the app's own layout: the usable controls in the
// keyboard's order with their roles, names in the stored language and states; the count, the
// answer and the lives as announced labels; and a tap at each control's point reaching it.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Harness.h"
#include "engine/core/Application.h"
#include "engine/ui/AccessibleScreen.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

using engine::AccessibleControl;
using engine::AccessibleScreen;
using Outcome = engine::ScenarioRunner::Outcome;
using Role = AccessibleControl::Role;

struct Seen {
  Role role;
  std::string name;
  bool checked;
  friend bool operator==(const Seen&, const Seen&) = default;
  friend void PrintTo(const Seen& s, std::ostream* os) {
    *os << static_cast<int>(s.role) << " " << s.name << (s.checked ? " (checked)" : "");
  }
};

std::vector<Seen> Controls(const AccessibleScreen& screen) {
  std::vector<Seen> seen;
  for (const AccessibleControl& c : screen.controls) seen.push_back({c.role, c.name, c.checked});
  return seen;
}

std::string Announced(const AccessibleScreen& screen, const std::string& label) {
  for (const auto& a : screen.announced)
    if (a.key.ends_with("/" + label)) return a.text;
  return "";
}

struct Visit {
  const char* language;
  const char* scenario;
  std::vector<Seen> controls;
};

// With full energy the free-energy button takes no taps, so it is not listed.
TEST(AccessibleScreen, EachPanelListsItsControlsInTheKeyboardsOrderByTheirWords) {
  const Visit visits[] = {
      {"tr",
       "",
       {{Role::Button, "BAŞLA", false},
        {Role::Button, "EKSTRALAR", false},
        {Role::Button, "HAKKINDA", false},
        {Role::Button, "ÇIKIŞ", false}}},
      {"en",
       "",
       {{Role::Button, "START", false},
        {Role::Button, "EXTRAS", false},
        {Role::Button, "ABOUT", false},
        {Role::Button, "EXIT", false}}},
      {"tr",
       "click StartBTN\n",
       {{Role::Radio, "GENEL", true},
        {Role::Radio, "AŞK", false},
        {Role::Button, "CEVAP VER", false},
        {Role::Button, "GERİ", false}}},
      // The switch is named by its word for "on"; the share button by the words beside it, not
      // their arrow.
      {"tr",
       "click ExtrasBTN\n",
       {{Role::Switch, "ENGLISH", false},
        {Role::Button, "Paylaşmak için", false},
        {Role::Button, "Pssst, 5 yıldız vermeye ne dersin? :)", false},
        {Role::Switch, "MÜZİK", true},
        {Role::Switch, "SESLER", true},
        {Role::Switch, "HAREKETİ AZALT", false},
        {Role::Button, "CEVAPLARIM", false},
        {Role::Button, "GERİ", false}}},
      // With no reading kept the clear button rests; the list itself is no control.
      {"en", "click ExtrasBTN\nclick ReadingsBTN\n", {{Role::Button, "BACK", false}}},
      // During the count the answer button is not yet there to use; its count is no part of its
      // name once it is.
      {"en", "click StartBTN\nclick NewGameBTN\n", {{Role::Button, "BACK", false}}},
      {"en",
       "click StartBTN\nclick NewGameBTN\nwait 10.1\n",
       {{Role::Button, "BACK", false}, {Role::Button, "SEE THE ANSWER", false}}},
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE(std::string(v.language) + ": " + v.scenario);
    testing_support::Harness app({.language = v.language});
    ASSERT_EQ(app.LoadMain(), "");
    ASSERT_EQ(app.RunScenario(std::string(v.scenario) + "frames 1\n"), Outcome::Ended)
        << app.out.str();
    const AccessibleScreen screen = AccessibleScreen::Describe(*app.scene);
    EXPECT_EQ(Controls(screen), v.controls);
    EXPECT_EQ(screen.language, v.language);
    // Each control's point is where a tap reaches it, and the order is the keyboard's.
    const auto order = engine::FocusOrder(*app.scene);
    ASSERT_EQ(order.size(), screen.controls.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
      EXPECT_EQ(screen.controls[i].control, order[i]);
      EXPECT_EQ(engine::PointerInput::HitTest(*app.scene, screen.controls[i].centre), order[i])
          << screen.controls[i].name;
    }
  }
}

// A row's buttons show icons: each is named by its word in the stored language and by the
// sentence it acts on, which is then not read again beside them; the row's moment is read once,
// on its own.
TEST(AccessibleScreen, AReadingsRowsButtonsAreNamedInTheStoredLanguage) {
  const struct {
    const char* language;
    std::vector<std::string> names;
    const char* category;
  } rows[] = {{"tr", {"KART cevap bir", "PAYLAŞ cevap bir", "TEMİZLE", "GERİ"}, "AŞK"},
              {"en", {"CARD cevap bir", "SHARE cevap bir", "CLEAR", "BACK"}, "LOVE"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.language);
    testing_support::Harness app({.language = row.language});
    ASSERT_EQ(app.LoadMain(), "");
    app.prefs->AddReading({1'750'000'000, "love", "tr", "cevap bir"}, 100);
    ASSERT_EQ(app.RunScenario("tap ExtrasBTN\ntap ReadingsBTN\nframes 1\n"), Outcome::Ended)
        << app.out.str();
    const AccessibleScreen screen = AccessibleScreen::Describe(*app.scene);
    std::vector<std::string> names;
    for (const AccessibleControl& c : screen.controls) {
      EXPECT_EQ(c.role, Role::Button) << c.name;
      names.push_back(c.name);
    }
    EXPECT_EQ(names, row.names);
    std::vector<std::string> rowTexts;
    for (const auto& passage : screen.texts)
      if (passage.key.find("/ReadingRow") != std::string::npos) rowTexts.push_back(passage.text);
    ASSERT_EQ(rowTexts.size(), 1u) << ::testing::PrintToString(rowTexts);
    EXPECT_TRUE(rowTexts[0].starts_with(row.category)) << rowTexts[0];
    EXPECT_EQ(rowTexts[0].find("cevap bir"), std::string::npos) << rowTexts[0];
  }
}

TEST(AccessibleScreen, TheCountTheAnswerAndTheLivesAreAnnounced) {
  testing_support::Harness app({.language = "en"});
  ASSERT_EQ(app.LoadMain(), "");
  ASSERT_EQ(app.RunScenario("click StartBTN\nclick NewGameBTN\nwait 3.05\n"), Outcome::Ended)
      << app.out.str();
  AccessibleScreen screen = AccessibleScreen::Describe(*app.scene);
  EXPECT_EQ(Announced(screen, "CountdownText"), "7");
  EXPECT_EQ(Announced(screen, "CurrentLifeAmountText"), "3/3");
  EXPECT_EQ(Announced(screen, "Cevap"), "");
  ASSERT_EQ(app.RunScenario("wait 7.1\nclick CevapBTN\nwait 2\n"), Outcome::Ended) << app.out.str();
  screen = AccessibleScreen::Describe(*app.scene);
  EXPECT_NE(Announced(screen, "Cevap"), "");
  EXPECT_EQ(Announced(screen, "CurrentLifeAmountText"), "2/3");
  // The page gets all of it, with the tap points counted from the window's top-left corner.
  const std::string json = screen.ToJson();
  EXPECT_NE(json.find("\"lang\":\"en\""), std::string::npos) << json;
  EXPECT_NE(json.find(Announced(screen, "Cevap")), std::string::npos) << json;
}

TEST(AccessibleScreen, TheWordsOfALabelLoseTheirTagsAndLineBreaks) {
  testing_support::Harness app;
  ASSERT_EQ(app.Load(R"({"objects": [{"name": "L", "components": [
    {"type": "Text", "text": "<color=#E9AF35FF>1 adet</color> enerji\npuanı <b>x</b> <y>"}]}]})"),
            "");
  EXPECT_EQ(engine::VisibleText(app.Get<engine::Text>("L")), "1 adet enerji puanı x <y>");
}

// A name says a text's words, not the ornaments at its ends; a text of nothing else keeps them.
TEST(AccessibleScreen, ANameLeavesOutTheArrowsAtTheEndsOfItsText) {
  const struct {
    const char* shown;
    const char* said;
  } names[] = {{"Paylaşmak için —>", "Paylaşmak için"},
               {"» SONRAKİ", "SONRAKİ"},
               {"next -> ", "next"},
               {"→  iki  kelime  ←", "iki  kelime"},
               {"a -> b", "a -> b"},
               {"-5 puan", "-5 puan"},
               {"ne dersin? :)", "ne dersin? :)"},
               {"»", "»"}};
  for (const auto& n : names) EXPECT_EQ(engine::SpokenWords(n.shown), n.said) << n.shown;
}

// The words outside the controls, each read once: not a control's own words, not the words that
// name a control, not what is announced.
TEST(AccessibleScreen, TheWordsOutsideTheControlsAreReadOnceInReadingOrder) {
  auto texts = [](const char* scenario) {
    testing_support::Harness app({.language = "tr"});
    EXPECT_EQ(app.LoadMain(), "");
    EXPECT_EQ(app.RunScenario(std::string(scenario) + "frames 1\n"), Outcome::Ended)
        << app.out.str();
    std::vector<std::string> found;
    for (const auto& passage : AccessibleScreen::Describe(*app.scene).texts)
      found.push_back(passage.key.substr(passage.key.rfind('/') + 1));
    return found;
  };
  auto at = [](const std::vector<std::string>& found, const std::string& name) {
    return std::find(found.begin(), found.end(), name) - found.begin();
  };
  const auto start = texts("click StartBTN\n");
  EXPECT_LT(at(start, "AddsLifeText"), at(start, "StartText"));
  EXPECT_LT(at(start, "StartText"), at(start, "StartText2"));
  EXPECT_LT(at(start, "StartText2"), at(start, "EnergyInfoText"));
  ASSERT_LT(at(start, "EnergyInfoText"), static_cast<long>(start.size()));
  for (const char* inside : {"Genel", "Ask", "CevapVer", "BackBTNText", "CurrentLifeAmountText"})
    EXPECT_EQ(at(start, inside), static_cast<long>(start.size())) << inside;

  const auto extras = texts("click ExtrasBTN\n");
  EXPECT_LT(at(extras, "TurkishLabel"), static_cast<long>(extras.size()));
  for (const char* naming : {"EnglishLabel", "Paylasmakicin"})
    EXPECT_EQ(at(extras, naming), static_cast<long>(extras.size())) << naming;

  const auto countdown = texts("click StartBTN\nclick NewGameBTN\n");
  EXPECT_EQ(at(countdown, "CountdownText"), static_cast<long>(countdown.size()));
}

// The page is sent a description's text only when the description differs from the last one:
// it must differ exactly when its text does, frame by frame through a question, the way back and
// a change of language.
TEST(AccessibleScreen, ADescriptionDiffersFromTheLastExactlyWhenItsTextDoes) {
  testing_support::Harness app({.language = "en"});
  ASSERT_EQ(app.LoadMain(), "");
  AccessibleScreen last = AccessibleScreen::Describe(*app.scene);
  std::string lastText = last.ToJson();
  int changes = 0;
  auto walk = [&](const std::string& scenario, double seconds) {
    ASSERT_EQ(app.RunScenario(scenario), Outcome::Ended) << app.out.str();
    for (int frame = 0; frame < seconds * app.backend.Fps(); ++frame) {
      app.Frames(1);
      AccessibleScreen now = AccessibleScreen::Describe(*app.scene);
      std::string text = now.ToJson();
      EXPECT_EQ(now == last, text == lastText) << scenario << "frame " << frame << ": " << text;
      changes += text != lastText;
      last = std::move(now);
      lastText = std::move(text);
    }
  };
  walk("click StartBTN\nclick NewGameBTN\n", 10.5);  // the count
  walk("click CevapBTN\n", 2);                       // the answer fades in
  walk("key back\n", 1);                             // back to the Title panel
  walk("click ExtrasBTN\nslide LanguageSlider 0\n", 0.1);
  EXPECT_GT(changes, 10);  // the count's ten numbers, at least
}

}  // namespace
