/*
 * Turns an answer into a PNG and passes it to the platform to keep. Make fills the card's labels,
 * activates the hidden object just long enough to draw it, encodes the pixels and hands them over;
 * the result then decides the clipboard, the log and the toast. Failures along the way travel in
 * one error string, and the toast is shown whatever the outcome.
 */
#include "shell/AnswerCard.h"

#include <array>
#include <cstdlib>
#include <ctime>

#include "effects/ShowBriefly.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/render/ImageFile.h"
#include "engine/ui/Text.h"
#include "shell/StoredLanguage.h"

namespace velmora {
namespace {

std::tm LocalTime(std::int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  return local;
}

// The path as a person reads it: the home folder as "~" (the clipboard gets it whole).
std::string Shown(const std::string& path) {
  const char* home = std::getenv("HOME");
  // The added slash keeps a sibling folder from matching: with HOME=/home/me, /home/me/a.png
  // becomes ~/a.png while /home/me2/a.png stays whole. A HOME of "/" gives "//" and is left out
  // below.
  const std::string prefix = home && home[0] == '/' ? std::string(home) + "/" : std::string();
  return !prefix.empty() && prefix != "//" && path.starts_with(prefix)
             ? "~/" + path.substr(prefix.size())
             : path;
}

std::string ToastMessage(engine::Platform::Kept kept, const std::string& where, bool english) {
  using Kept = engine::Platform::Kept;
  switch (kept) {
    case Kept::Saved:
      return (english ? "Card saved, its path copied:\n" : "Kart kaydedildi, yolu kopyalandı:\n") +
             Shown(where);
    case Kept::Handed:
      return english ? "Your card is ready" : "Kartın hazır";
    // Leaves the switch for the failure text, which also serves as the return for a value not
    // listed.
    case Kept::Failed:
      break;
  }
  return english ? "The card could not be saved" : "Kart kaydedilemedi";
}

}  // namespace

std::string CardDate(std::int64_t unixSeconds, bool english) {
  static constexpr std::array<const char*, 12> kTurkish = {"Ocak",  "Şubat",   "Mart",   "Nisan",
                                                           "Mayıs", "Haziran", "Temmuz", "Ağustos",
                                                           "Eylül", "Ekim",    "Kasım",  "Aralık"};
  static constexpr std::array<const char*, 12> kEnglish = {
      "January", "February", "March",     "April",   "May",      "June",
      "July",    "August",   "September", "October", "November", "December"};
  const std::tm t = LocalTime(unixSeconds);
  // tm_mon counts from 0, so January is index 0; the check keeps the array index in range.
  const int month = t.tm_mon >= 0 && t.tm_mon < 12 ? t.tm_mon : 0;
  return std::to_string(t.tm_mday) + " " + (english ? kEnglish : kTurkish)[month] + " " +
         std::to_string(t.tm_year + 1900);
}

std::string CardFileName(std::int64_t unixSeconds) {
  const std::tm t = LocalTime(unixSeconds);
  char name[64];
  std::strftime(name, sizeof name, "velmora-%Y%m%d-%H%M%S.png", &t);
  return name;
}

void AnswerCard::Fill(std::string_view sentence, bool general, bool english,
                      std::int64_t unixSeconds) {
  // The words follow the answer's own language passed in, not the stored one, so an old English
  // reading keeps an English card.
  Sentence->SetText(sentence);
  // The font's atlas has the bullet and no stars or hearts.
  Category->SetText(general ? (english ? "•  GENERAL  •" : "•  GENEL  •")
                            : (english ? "•  LOVE  •" : "•  AŞK  •"));
  Date->SetText(CardDate(unixSeconds, english));
}

bool AnswerCard::Make(std::string_view sentence, bool general, bool english,
                      std::int64_t unixSeconds) {
  engine::Platform* platform = engine::Application::GetPlatform();
  // The labels must be set before the drawing, which captures the object as it stands.
  Fill(sentence, general, english, unixSeconds);
  engine::Object& card = GetObject();
  // Live only while it is drawn: the screen never shows it, and no tap can find it.
  card.SetActive(true);
  engine::Pixels pixels;
  std::string error;
  const bool drawn = platform->DrawPicture(card, kWidth, kHeight, pixels, error);
  card.SetActive(false);
  std::string where;
  // An empty string means there is no picture, either because drawing failed or because encoding
  // did. KeepPicture is called even then, and its result alone decides what follows.
  const std::string png = drawn ? engine::EncodePng(pixels) : std::string();
  if (drawn && png.empty()) error = "cannot encode the card as PNG";
  // The file is named after the moment of making, while the card shows the answer's date. Cards
  // made from one reading in different seconds therefore get different names.
  const engine::Platform::Kept kept = platform->KeepPicture(
      png, CardFileName(static_cast<std::int64_t>(std::time(nullptr))), where, error);
  if (!where.empty()) platform->Announce("card " + where);
  // Only a saved file puts its path on the clipboard, which is what the toast for that case tells
  // the user.
  if (kept == engine::Platform::Kept::Saved) platform->SetClipboardText(where);
  if (kept == engine::Platform::Kept::Failed) engine::LogWarning("card: " + error);
  // The toast speaks the app's language; the card keeps the answer's.
  ToastText->SetText(ToastMessage(kept, where, ReadStoredLanguage() == StoredLanguage::English));
  Toast->Show();
  // A card that was handed over counts as success, just like a saved one.
  return kept != engine::Platform::Kept::Failed;
}

}  // namespace velmora
