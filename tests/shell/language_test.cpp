// The language: the first-run choice from the phone's language, the slider storing the choice,
// and the stored flag as every reader takes it. The labels in each language:
// language_labels_test.cpp.

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "Harness.h"
#include "PrintedName.h"
#include "engine/core/Object.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "shell/LanguageController.h"
#include "shell/StoredLanguage.h"

namespace {

using testing_support::Harness;

// The language slider, then a label, each in its own panel so that a test can hide and show it.
std::string Layout(float sliderValue, const std::string& labelName = "StartBTNText") {
  // The value is spliced in with std::to_string, so 0.5f becomes 0.500000 in the JSON. The
  // slider's own event calls LanguageValChanger, which lets SetValue in a test reach the
  // controller as a user's move would. The text "from the layout" is a marker: a test that still
  // finds it knows no language was applied to the label.
  return R"({"objects": [
    {"name": "Extras", "children": [
      {"name": "LanguageSlider", "components": [
        {"type": "Slider", "wholeNumbers": true, "value": )" +
         std::to_string(sliderValue) + R"(, "onValueChanged": [
          {"target": "/Extras/LanguageSlider", "call": "LanguageController.LanguageValChanger"}]},
        {"type": "LanguageController"}]}]},
    {"name": "Panel", "children": [
      {"name": ")" +
         labelName +
         R"(", "components": [{"type": "Text", "text": "from the layout"},
                             {"type": "LanguageTextController"}]}]}]})";
}

// The label comes first here, so it is enabled and started before the slider makes its choice.
std::string LabelFirstLayout() {
  // This slider has no onValueChanged entry, so whatever gets stored here comes from the
  // controller's own start and not from a slider event.
  return R"({"objects": [
    {"name": "Panel", "children": [
      {"name": "StartBTNText", "components": [{"type": "Text", "text": "from the layout"},
                                              {"type": "LanguageTextController"}]}]},
    {"name": "LanguageSlider", "components": [
      {"type": "Slider", "wholeNumbers": true},
      {"type": "LanguageController"}]}]})";
}

// An absent LangEN is read as Turkish, just like a stored 0. The optional keeps the two apart, so
// a test can tell "nothing was written" from "Turkish was written".
std::optional<int> Stored(Harness& app, const char* key) {
  if (!app.prefs->HasKey(key)) return std::nullopt;
  return app.prefs->GetInt(key);
}

// One phone language and what must hold after the first frame. Label and slider are listed apart
// from the stored flag because an unknown language stores nothing and still shows Turkish.
struct FirstRun {
  const char* phone;
  std::optional<int> langEN;  // stored afterwards; nullopt: still absent
  float slider;
  const char* label;
  friend void PrintTo(const FirstRun& c, std::ostream* os) { *os << "phone \"" << c.phone << '"'; }
};

class FirstRunChoice : public ::testing::TestWithParam<FirstRun> {};

// For "de" the chain is: no LangEN is written, the absent flag reads as 0, so the slider stands at
// 0 and the label shows BAŞLA. LanguageCheck becomes 1 in that case too, which means an unknown
// language also uses up the first run.
TEST_P(FirstRunChoice, TakesThePhonesLanguageOnceAndMovesTheSlider) {
  const FirstRun& c = GetParam();
  Harness app({.language = c.phone});
  ASSERT_EQ(app.Load(Layout(0.5f)), "");
  app.Frames(1);
  EXPECT_EQ(Stored(app, "LangEN"), c.langEN);
  EXPECT_EQ(Stored(app, "LanguageCheck"), 1);
  EXPECT_EQ(app.Get<engine::Slider>("LanguageSlider").Value(), c.slider);
  EXPECT_EQ(app.Get<engine::Text>("StartBTNText").GetText(), c.label);
}

INSTANTIATE_TEST_SUITE_P(Phones, FirstRunChoice,
                         ::testing::Values(FirstRun{"tr", 0, 0.0f, "BAŞLA"},
                                           FirstRun{"en", 1, 1.0f, "START"},
                                           FirstRun{"de", std::nullopt, 0.0f, "BAŞLA"},
                                           FirstRun{"", std::nullopt, 0.0f, "BAŞLA"}),
                         testing_support::PrintedName{});

// The phone and the stored flag disagree on purpose: Turkish against a stored 1. With
// LanguageCheck already 1 the stored flag must win, and the slider has to go from the layout's 0
// to 1 to match it.
TEST(Language, AfterTheFirstRunThePhonesLanguageIsNotAskedAgain) {
  Harness app({.language = "tr"});
  app.prefs->SetInt("LanguageCheck", 1);
  app.prefs->SetInt("LangEN", 1);
  ASSERT_EQ(app.Load(Layout(0)), "");
  app.Frames(1);
  EXPECT_EQ(app.prefs->GetInt("LangEN"), 1);
  EXPECT_EQ(app.Get<engine::Slider>("LanguageSlider").Value(), 1.0f);
  EXPECT_EQ(app.Get<engine::Text>("StartBTNText").GetText(), "START");
}

// Showing labels follow every change of the language at once, also one that comes after them.
TEST(Language, ALabelEnabledBeforeTheChoiceTakesItAtOnce) {
  // The phone is English because the label would show BAŞLA for an absent flag. START can
  // therefore only appear if the label takes the choice made after it was enabled.
  Harness app({.language = "en"});
  ASSERT_EQ(app.Load(LabelFirstLayout()), "");
  app.Frames(1);
  ASSERT_EQ(app.prefs->GetInt("LangEN"), 1);
  EXPECT_EQ(app.Get<engine::Text>("StartBTNText").GetText(), "START");
}

// Label and slider must both refuse a flag that is neither 0 nor 1. The layout's slider value is
// 1, so a reading of 2 as Turkish would show up as a slider at 0.
TEST(Language, AFlagOfTwoLeavesLabelsAndSliderAsTheLayoutHasThem) {
  Harness app({.language = "en"});
  app.prefs->SetInt("LanguageCheck", 1);
  app.prefs->SetInt("LangEN", 2);
  ASSERT_EQ(app.Load(Layout(1)), "");
  app.Frames(1);
  // Hiding and showing the panel enables the label once more, a second moment at which it could
  // take a language. The layout's text has to outlast that as well.
  app.Find("Panel").SetActive(false);
  app.Find("Panel").SetActive(true);
  EXPECT_EQ(app.Get<engine::Text>("StartBTNText").GetText(), "from the layout");
  EXPECT_EQ(app.Get<engine::Slider>("LanguageSlider").Value(), 1.0f);
  EXPECT_EQ(app.prefs->GetInt("LangEN"), 2);
}

// Every reader of the flag goes through this one reading: exactly 0 or 1, absent as 0.
TEST(Language, TheStoredFlagIsTurkishEnglishOrNeither) {
  // No layout is needed: reading and storing go straight to the preferences the harness set up.
  // Nothing is stored yet, so the first check covers the absent flag.
  Harness app;
  EXPECT_EQ(velmora::ReadStoredLanguage(), velmora::StoredLanguage::Turkish);
  const std::pair<int, velmora::StoredLanguage> cases[] = {
      {0, velmora::StoredLanguage::Turkish},  {1, velmora::StoredLanguage::English},
      {2, velmora::StoredLanguage::Neither},  {-1, velmora::StoredLanguage::Neither},
      {10, velmora::StoredLanguage::Neither},
  };
  for (const auto& [stored, language] : cases) {
    app.prefs->SetInt("LangEN", stored);
    EXPECT_EQ(velmora::ReadStoredLanguage(), language) << stored;
  }
  // Neither is written as 10, one of the values the cases above read back as Neither, so storing
  // and reading agree.
  velmora::StoreLanguage(velmora::StoredLanguage::Neither);
  EXPECT_EQ(app.prefs->GetInt("LangEN"), 10);
  velmora::StoreLanguage(velmora::StoredLanguage::English);
  EXPECT_EQ(app.prefs->GetInt("LangEN"), 1);
}

// The phone is English, so a language is chosen during the first frame. The text stays only
// because VersionTxt has no entry in the label table.
TEST(Language, ANameOutsideTheTableKeepsTheLayoutsText) {
  Harness app({.language = "en"});
  ASSERT_EQ(app.Load(Layout(0, "VersionTxt")), "");
  app.Frames(1);
  EXPECT_EQ(app.Get<engine::Text>("VersionTxt").GetText(), "from the layout");
}

// A value handed to the controller and the flag expected afterwards, where nullopt means the key
// must still be absent.
struct SliderValue {
  float value;
  std::optional<int> langEN;
  friend void PrintTo(const SliderValue& c, std::ostream* os) { *os << "value " << c.value; }
};

class SliderStores : public ::testing::TestWithParam<SliderValue> {};

// Only the two exact positions are choices; anything between them, or outside, stores nothing.
TEST_P(SliderStores, OnlyExactlyZeroOrOne) {
  // A German phone leaves LangEN absent after the first run. With "tr" or "en" a flag would
  // already be there, and a value that stores nothing could not be told from one that does.
  Harness app({.language = "de"});
  ASSERT_EQ(app.Load(Layout(0)), "");
  app.Frames(1);
  ASSERT_FALSE(app.prefs->HasKey("LangEN"));
  // The controller is called directly, so the slider and its wholeNumbers setting cannot alter
  // values such as 0.999 or 2 on the way.
  app.Get<velmora::LanguageController>("LanguageSlider").LanguageValChanger(GetParam().value);
  EXPECT_EQ(Stored(app, "LangEN"), GetParam().langEN);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderStores,
                         ::testing::Values(SliderValue{0.0f, 0}, SliderValue{1.0f, 1},
                                           SliderValue{0.5f, std::nullopt},
                                           SliderValue{0.999f, std::nullopt},
                                           SliderValue{-1.0f, std::nullopt},
                                           SliderValue{2.0f, std::nullopt}),
                         testing_support::PrintedName{});

// SetValue runs the layout's onValueChanged entry, which stores the flag and updates showing
// labels. The second change happens while the panel is hidden, so BAŞLA must come from the label
// being enabled again.
TEST(Language, MovingTheSliderChangesShowingLabelsAtOnceAndHiddenOnesWhenShown) {
  Harness app({.language = "tr"});
  ASSERT_EQ(app.Load(Layout(0)), "");
  app.Frames(1);
  app.Get<engine::Slider>("LanguageSlider").SetValue(1);
  EXPECT_EQ(app.prefs->GetInt("LangEN"), 1);
  EXPECT_EQ(app.Get<engine::Text>("StartBTNText").GetText(), "START");
  app.Find("Panel").SetActive(false);
  app.Get<engine::Slider>("LanguageSlider").SetValue(0);
  app.Find("Panel").SetActive(true);
  EXPECT_EQ(app.Get<engine::Text>("StartBTNText").GetText(), "BAŞLA");
}

// Language codes as systems and people write them; anything else is no language we have.
struct Spelling {
  const char* phone;
  // Set to nullopt when the spelling names neither language; the label then shows Turkish, the
  // reading of an absent flag.
  std::optional<int> langEN;
  friend void PrintTo(const Spelling& c, std::ostream* os) { *os << '"' << c.phone << '"'; }
};

class LanguageSpellings : public ::testing::TestWithParam<Spelling> {};

TEST_P(LanguageSpellings, PickTheirLanguage) {
  Harness app({.language = GetParam().phone});
  ASSERT_EQ(app.LoadMain(), "");
  EXPECT_EQ(Stored(app, "LangEN"), GetParam().langEN);
  EXPECT_EQ(app.prefs->GetInt("LanguageCheck"), 1);
  EXPECT_EQ(app.Get<engine::Text>("StartBTNText").GetText(),
            GetParam().langEN == 1 ? "START" : "BAŞLA");
}

// Case does not matter, and what follows a hyphen or underscore is ignored: "en_GB.UTF-8" counts
// as "en". The two letters must stand alone before that, so "english", "en1" and "e" store
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Codes, LanguageSpellings,
    ::testing::Values(Spelling{"en", 1}, Spelling{"EN", 1}, Spelling{"en-US", 1},
                      Spelling{"en_GB.UTF-8", 1}, Spelling{"en_GB:en", 1}, Spelling{"tr", 0},
                      Spelling{"tr-TR", 0}, Spelling{"tr_TR.UTF-8", 0}, Spelling{"TR", 0},
                      Spelling{"english", std::nullopt}, Spelling{"de_DE.UTF-8", std::nullopt},
                      Spelling{"C", std::nullopt}, Spelling{"", std::nullopt},
                      Spelling{"e", std::nullopt}, Spelling{"en1", std::nullopt}),
    [](const auto& info) {
      // GoogleTest does not accept an empty test name, so the empty spelling needs a name of its
      // own.
      return *info.param.phone ? testing_support::CaseName(info.param.phone) : "none";
    });

}  // namespace
