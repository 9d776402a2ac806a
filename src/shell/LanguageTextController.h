#pragma once
// A translatable label: whenever it is enabled, and whenever the language changes while it shows,
// it takes its text from the label table, by the name of its object, in the stored language.
// Names outside the table and a language flag other than 0 or 1 leave the layout's text as it is.

#include <cstdint>

#include "engine/core/Component.h"

namespace engine {
class Object;
}

namespace velmora {

class LanguageTextController : public engine::Behaviour<LanguageTextController> {
 public:
  void TextChanger();
  // Makes a label made in code translatable, as the layout makes its own (the ad overlay's).
  static void AddTo(engine::Object& label);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override { TextChanger(); }

 private:
  std::uint64_t languageHandle_ = 0;
};

}  // namespace velmora
