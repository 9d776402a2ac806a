#pragma once
// The answer as a picture to keep or send: a 1080x1920 card (the app's background and logo, the
// sentence large in a frame, its category, its date and the app's name) drawn offscreen by the
// renderer from the hidden object this component sits on, then saved in the pictures folder with
// its path on the clipboard (a desktop) or shared as a file (a browser). A toast says what became
// of it in the stored language (the card itself is in the answer's), and the run's output gets
// "card PATH".

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace engine {
class Text;
}

namespace velmora {

class ShowBriefly;

class AnswerCard : public engine::Behaviour<AnswerCard> {
 public:
  static constexpr int kWidth = 1080, kHeight = 1920;

  engine::Text* Sentence = nullptr;
  engine::Text* Category = nullptr;
  engine::Text* Date = nullptr;
  engine::Text* ToastText = nullptr;
  ShowBriefly* Toast = nullptr;

  // Makes the card of a sentence shown at `unixSeconds` (the wall clock) in a category and a
  // language, and hands it on. False when it could not be drawn or kept (the toast says so).
  bool Make(std::string_view sentence, bool general, bool english, std::int64_t unixSeconds);
  // Puts the card's texts in place, without drawing it.
  void Fill(std::string_view sentence, bool general, bool english, std::int64_t unixSeconds);
};

// "3 Ocak 2027" / "3 January 2027" in the local time zone.
std::string CardDate(std::int64_t unixSeconds, bool english);
// velmora-YYYYMMDD-HHMMSS.png in the local time zone.
std::string CardFileName(std::int64_t unixSeconds);

}  // namespace velmora
