// The label table reaching every label in both languages, on a screen of its own and on the app's
// own screen, the labels added since and the rewarded-video overlay made in code included.

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "Harness.h"
#include "PrintedName.h"
#include "engine/bridge/DesktopAdBridge.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

namespace {

using testing_support::Harness;

struct Label {
  const char* name;
  const char* english;
  const char* turkish;
};

// The label table as the screen shows it. The dotted capital I, the dotless i and the em dash are
// partly written as escapes, so that a look-alike letter in the app's table cannot pass.
constexpr Label kLabels[] = {
    {"StartBTNText", "START", "BAŞLA"},
    {"ExtrasBTNText", "EXTRAS", "EKSTRALAR"},
    {"AboutBTNText", "ABOUT", "HAKKINDA"},
    {"MainExitBTNText", "EXIT", "ÇIKIŞ"},
    {"StartText",
     "What do you want to ask, what's on your mind?\n\"Should I make this journey?\", \"Is "
     "he/she the right person for me?\" think your question in this way.",
     "Ne sormak istiyorsun, ne takıldı kafana?\n\"Bu yolculuğu yapmalı mıyım?\", \"Benim için "
     "doğru insan o mu?\" bu biçimde sorunu düşün."},
    {"Genel", "GENERAL", "GENEL"},
    {"Ask", "LOVE", "AŞK"},
    {"StartText2",
     "As you concentrate on your question, press the button and I'll think about the answer.",
     "Sen soruna konsantre olurken butona bas, ben de cevabı düşüneyim."},
    {"CevapVer", "ANSWER ME", "CEVAP VER"},
    {"BackBTNText", "BACK", "GER\u0130"},
    {"CevabiGor", "SEE THE ANSWER", "CEVABI GÖR"},
    {"Paylasmakicin", "For sharing \u2014>", "Paylaşmak için \u2014>"},
    {"RateText", "Pssst, what about giving 5 stars? :)",
     "Pssst, 5 y\u0131ld\u0131z vermeye ne dersin? :)"},
    {"FreeLifeBTNText", "EARN A FREE ENERGY", "BEDAVA ENERJ\u0130 KAZAN"},
    {"AddsLifeText", "Fills <color=#E9AF35FF>1</color> energy point.",
     "<color=#E9AF35FF>1 adet</color> enerji puanı doldurur."},
    {"ForFun", "This app is for entertainment purposes only.",
     "Bu program sadece eğlence amaçlıdır."},
    {"PrivacyPolicy", "PRIVACY POLICY", "G\u0130ZL\u0130L\u0130K POL\u0130T\u0130KASI"},
};

class LabelTable : public ::testing::TestWithParam<int> {};

// Every label of the table on one screen, one of them twice, as the layout may have it.
TEST_P(LabelTable, EveryRowReachesItsLabel) {
  const int langEN = GetParam();
  Harness app;
  app.prefs->SetInt("LanguageCheck", 1);
  app.prefs->SetInt("LangEN", langEN);
  std::string objects;
  auto label = [&](const std::string& name) {
    objects += std::string(objects.empty() ? "" : ",") + R"({"name": ")" + name +
               R"(", "components": [{"type": "Text"}, {"type": "LanguageTextController"}]})";
  };
  for (const Label& row : kLabels) label(row.name);
  label("ForFun");
  ASSERT_EQ(app.Load(R"({"objects": [)" + objects + "]}"), "");
  for (const Label& row : kLabels)
    for (engine::Object* object : app.scene->FindAllByName(row.name))
      EXPECT_EQ(object->GetComponent<engine::Text>()->GetText(),
                langEN == 1 ? row.english : row.turkish)
          << row.name;
  EXPECT_EQ(app.scene->FindAllByName("ForFun").size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(Languages, LabelTable, ::testing::Values(0, 1));

// The app's own screen: the slider sits on the Extras panel, yet an English phone sees English
// from the first frame on, the always-shown life bar included, and the slider shows it.
TEST(Language, OnTheAppsScreenTheChoiceIsMadeBeforeTheFirstFrame) {
  Harness app({.language = "en"});
  ASSERT_EQ(app.LoadMain(false), "");
  EXPECT_EQ(app.RunScenario("frames 1\n"
                            "expect StartBTNText text START\n"
                            "expect FreeLifeBTNText text EARN A FREE ENERGY\n"
                            "expect LifeTimeLeftText text FULL\n"
                            "click ExtrasBTN\n"
                            "expect LanguageSlider value 1\n"
                            "expect Paylasmakicin text For sharing —>\n"),
            engine::ScenarioRunner::Outcome::Ended)
      << app.out.str();
  EXPECT_EQ(app.prefs->GetInt("LangEN"), 1);
  EXPECT_EQ(app.prefs->GetInt("LanguageCheck"), 1);
}

// The slider changes every label that shows in the same frame: the life bar, which never hides,
// and its FULL/DOLU label, which the label table does not set.
TEST(Language, OnTheAppsScreenTheLifeBarFollowsTheSliderAtOnce) {
  Harness app({.language = "tr"});
  ASSERT_EQ(app.LoadMain(false), "");
  EXPECT_EQ(app.RunScenario("frames 1\n"
                            "expect LifeTimeLeftText text DOLU\n"
                            "click ExtrasBTN\n"
                            "slide LanguageSlider 1\n"
                            "expect FreeLifeBTNText text EARN A FREE ENERGY\n"
                            "expect AddsLifeText text \"Fills <color=#E9AF35FF>1</color> energy "
                            "point.\"\n"
                            "expect LifeTimeLeftText text FULL\n"
                            "expect RateText text Pssst, what about giving 5 stars? :)\n"
                            "slide LanguageSlider 0\n"
                            "expect FreeLifeBTNText text BEDAVA ENERJİ KAZAN\n"
                            "expect LifeTimeLeftText text DOLU\n"),
            engine::ScenarioRunner::Outcome::Ended)
      << app.out.str();
}

// A text beyond the first table that the layout showed in both languages at once now shows one,
// on the app's own screen.
struct OneLanguage {
  int langEN;
  const char* about;
  friend void PrintTo(const OneLanguage& c, std::ostream* os) {
    *os << (c.langEN == 1 ? "English" : "Turkish");
  }
};

class OneLanguagePerLabel : public ::testing::TestWithParam<OneLanguage> {};

TEST_P(OneLanguagePerLabel, TheAboutText) {
  Harness app;
  app.prefs->SetInt("LanguageCheck", 1);
  app.prefs->SetInt("LangEN", GetParam().langEN);
  ASSERT_EQ(app.LoadMain(), "");
  app.Find("AboutUICanvas").SetActive(true);
  EXPECT_EQ(app.Get<engine::Text>("AboutText").GetText(), GetParam().about);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, OneLanguagePerLabel,
    ::testing::Values(
        OneLanguage{1, "Velmora\n\nThink of your question, pick a category and see your answer."},
        OneLanguage{
            0,
            "Velmora\n\nAkl\u0131ndaki soruyu düşün, bir kategori seç ve cevab\u0131n\u0131 "
            "gör."}),
    testing_support::PrintedName{});

// The labels the switches, the energy explanation, the hint, the answer's buttons and the links'
// confirmations added: in both languages, on the app's own screen.
TEST(Language, TheAddedLabelsSpeakBothLanguages) {
  const Label rows[] = {
      {"MusicText", "MUSIC", "MÜZİK"},
      {"SoundText", "SOUNDS", "SESLER"},
      {"EnergyInfoText",
       "Each answer uses 1 energy point. You hold at most 3; 1 comes back every 8 hours.",
       "Her cevap 1 enerji puanı harcar. En fazla 3 puanın olur; her 8 saatte 1 puan geri gelir."},
      {"NextLifeCaption", "next in", "sonraki"},
      {"NoEnergyText",
       "Out of energy. The next point comes in:", "Enerjin bitti. Sıradaki puanın gelmesine:"},
      {"TipFreeLifeText", "EARN A FREE ENERGY", "BEDAVA ENERJİ KAZAN"},
      {"AskAgainText", "ASK AGAIN", "TEKRAR SOR"},
      {"ShareAnswerText", "SHARE", "PAYLAŞ"},
      {"CopiedToast", "Copied", "Kopyalandı"},
      {"OpeningToast", "Opening…", "Açılıyor…"},
  };
  for (int langEN : {0, 1}) {
    Harness app;
    app.prefs->SetInt("LanguageCheck", 1);
    app.prefs->SetInt("LangEN", langEN);
    ASSERT_EQ(app.LoadMain(), "");
    // Every label once enabled, as its panel would show it.
    for (const Label& row : rows) {
      engine::Object& label = app.Find(row.name);
      std::vector<engine::Object*> hidden;
      for (engine::Object* o = &label; o; o = o->Parent())
        if (!o->ActiveSelf()) hidden.push_back(o);
      for (engine::Object* o : hidden) o->SetActive(true);
      EXPECT_EQ(label.GetComponent<engine::Text>()->GetText(),
                langEN == 1 ? row.english : row.turkish)
          << row.name;
      for (engine::Object* o : hidden) o->SetActive(false);
    }
  }
}

// The desktop's rewarded-video overlay, made in code, takes its title from the label table too.
TEST(Language, TheRewardedVideoOverlaySpeaksTheStoredLanguage) {
  for (const int langEN : {0, 1}) {
    Harness app;
    app.prefs->SetInt("LanguageCheck", 1);
    app.prefs->SetInt("LangEN", langEN);
    ASSERT_EQ(app.LoadMain(), "");
    app.ads.LoadRewardedVideo("unit");
    app.Wait(engine::DesktopAdBridge::kLoadSeconds + 0.1);
    app.ads.ShowRewardedVideo();
    EXPECT_EQ(app.Get<engine::Text>(std::string(engine::DesktopAdBridge::kTitleName)).GetText(),
              langEN == 1
                  ? "Rewarded video (simulated)\nWatch it to the end for a free energy point."
                  : "Ödüllü video (deneme)\nBedava enerji puan\u0131 için sonuna kadar izle.");
  }
}

}  // namespace
