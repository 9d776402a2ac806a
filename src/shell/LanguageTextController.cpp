#include "shell/LanguageTextController.h"

#include <functional>
#include <map>
#include <string_view>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "shell/LanguageController.h"
#include "shell/StoredLanguage.h"

namespace velmora {
namespace {

// Views, not copies: they stay valid because the rows below are built from string literals, which
// live as long as the program.
struct LabelTexts {
  std::string_view english;
  std::string_view turkish;
};

// Keyed by the label object's name, exactly as the layout names it.
const std::map<std::string_view, LabelTexts, std::less<>>& LabelTable() {
  static const std::map<std::string_view, LabelTexts, std::less<>> table = {
      {"StartBTNText", {"START", "BAŞLA"}},
      {"ExtrasBTNText", {"EXTRAS", "EKSTRALAR"}},
      {"AboutBTNText", {"ABOUT", "HAKKINDA"}},
      {"MainExitBTNText", {"EXIT", "ÇIKIŞ"}},
      {"StartText",
       {"What do you want to ask, what's on your mind?\n\"Should I make this journey?\", \"Is "
        "he/she the right person for me?\" think your question in this way.",
        "Ne sormak istiyorsun, ne takıldı kafana?\n\"Bu yolculuğu yapmalı mıyım?\", \"Benim için "
        "doğru insan o mu?\" bu biçimde sorunu düşün."}},
      {"Genel", {"GENERAL", "GENEL"}},
      {"Ask", {"LOVE", "AŞK"}},
      {"StartText2",
       {"As you concentrate on your question, press the button and I'll think about the answer.",
        "Sen soruna konsantre olurken butona bas, ben de cevabı düşüneyim."}},
      {"CevapVer", {"ANSWER ME", "CEVAP VER"}},
      {"BackBTNText", {"BACK", "GERİ"}},
      {"CevabiGor", {"SEE THE ANSWER", "CEVABI GÖR"}},
      {"Paylasmakicin", {"For sharing —>", "Paylaşmak için —>"}},
      {"RateText",
       {"Pssst, what about giving 5 stars? :)", "Pssst, 5 yıldız vermeye ne dersin? :)"}},
      {"FreeLifeBTNText", {"EARN A FREE ENERGY", "BEDAVA ENERJİ KAZAN"}},
      {"AddsLifeText",
       {"Fills <color=#E9AF35FF>1</color> energy point.",
        "<color=#E9AF35FF>1 adet</color> enerji puanı doldurur."}},
      {"ForFun",
       {"This app is for entertainment purposes only.", "Bu program sadece eğlence amaçlıdır."}},
      {"PrivacyPolicy", {"PRIVACY POLICY", "GİZLİLİK POLİTİKASI"}},
      {"NoticesText", {"Third-party licences", "Üçüncü taraf lisansları"}},
      // The sound and motion switches, the energy explanation, the hint without energy, the
      // answer's buttons and the confirmations of the links.
      {"MusicText", {"MUSIC", "MÜZİK"}},
      {"SoundText", {"SOUNDS", "SESLER"}},
      {"MotionText", {"REDUCE MOTION", "HAREKETİ AZALT"}},
      {"EnergyInfoText",
       {"Each answer uses 1 energy point. You hold at most 3; 1 comes back every 8 hours.",
        "Her cevap 1 enerji puanı harcar. En fazla 3 puanın olur; her 8 saatte 1 puan geri "
        "gelir."}},
      {"NextLifeCaption", {"next in", "sonraki"}},
      {"NoEnergyText",
       {"Out of energy. The next point comes in:", "Enerjin bitti. Sıradaki puanın gelmesine:"}},
      {"TipFreeLifeText", {"EARN A FREE ENERGY", "BEDAVA ENERJİ KAZAN"}},
      {"AskAgainText", {"ASK AGAIN", "TEKRAR SOR"}},
      {"ShareAnswerText", {"SHARE", "PAYLAŞ"}},
      {"CardBTNText", {"CARD", "KART"}},
      {"CopiedToast", {"Copied", "Kopyalandı"}},
      {"OpeningToast", {"Opening…", "Açılıyor…"}},
      // The same words as the web page's notice (app/web/store.js).
      {"StoreNoticeToast",
       {"The saved preferences could not be read. A copy was kept and the app started afresh.",
        "Kayıtlı tercihler okunamadı. Bir kopyası saklandı ve uygulama baştan başladı."}},
      // The About text, which the layout used to show in both languages at once.
      {"AboutText",
       {"Velmora\n\nThink of your question, pick a category and see your answer.",
        "Velmora\n\nAklındaki soruyu düşün, bir kategori seç ve cevabını gör."}},
      // My readings: the Extras button, the panel's title, its empty line and its clear question.
      {"ReadingsBTNText", {"MY READINGS", "CEVAPLARIM"}},
      {"ReadingsTitle", {"MY READINGS", "CEVAPLARIM"}},
      {"ReadingsEmptyText",
       {"No readings yet.\nThe answers you are given are kept here.",
        "Henüz bir cevabın yok.\nAldığın cevaplar burada saklanır."}},
      {"ClearReadingsText", {"CLEAR", "TEMİZLE"}},
      {"ClearReadingsPrompt", {"Delete all readings?", "Tüm cevaplar silinsin mi?"}},
      {"ClearReadingsNoText", {"CANCEL", "VAZGEÇ"}},
      {"ClearReadingsYesText", {"DELETE", "SİL"}},
      // A row's card and share buttons show only their icons; these are their names for a screen
      // reader (the share button's followed by the sentence it shares).
      {"CardReadingText", {"CARD", "KART"}},
      {"ShareReadingText", {"SHARE", "PAYLAŞ"}},
      // The title of the desktop's rewarded-video overlay.
      {"RewardedVideoTitle",
       {"Rewarded video (simulated)\nWatch it to the end for a free energy point.",
        "Ödüllü video (deneme)\nBedava enerji puanı için sonuna kadar izle."}},
  };
  return table;
}

}  // namespace

// The object needs an engine::Text too once its name has a row in the table, since TextChanger
// uses that component without a null test.
void LanguageTextController::AddTo(engine::Object& label) {
  label.AddComponent<LanguageTextController>();
}

void LanguageTextController::OnEnable() {
  // The handler captures this, so the handle must be kept for OnDisable to take it out again.
  languageHandle_ = LanguageController::OnLanguageChanged.Add([this] { TextChanger(); });
  TextChanger();
}

// Left subscribed, a hidden label would go on being refreshed, and a destroyed one would be called
// through a dangling pointer.
void LanguageTextController::OnDisable() {
  LanguageController::OnLanguageChanged.Remove(languageHandle_);
}

// An object named StartBTNText gets "START" with 1 stored and "BAŞLA" with 0. The result depends
// on nothing but the name and the stored value, so the repeated call from Start does no harm.
void LanguageTextController::TextChanger() {
  const StoredLanguage language = ReadStoredLanguage();
  if (language == StoredLanguage::Neither) return;
  const auto& table = LabelTable();
  const auto row = table.find(GetObject().Name());
  if (row == table.end()) return;
  GetComponent<engine::Text>()->SetText(language == StoredLanguage::English ? row->second.english
                                                                            : row->second.turkish);
}

}  // namespace velmora
