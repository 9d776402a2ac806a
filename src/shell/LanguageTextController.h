#pragma once
// A translatable label: whenever it is enabled it takes its text from the label table, by the
// name of its object, in the stored language. Names outside the table and a language flag other
// than 0 or 1 leave the layout's text as it is.

#include "engine/core/Component.h"

namespace velmora {

class LanguageTextController : public engine::Behaviour<LanguageTextController> {
 public:
  void TextChanger();

 protected:
  void OnEnable() override { TextChanger(); }
  void Start() override { TextChanger(); }
};

}  // namespace velmora
