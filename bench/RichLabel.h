#pragma once
// The label the text benchmarks measure: exactly 500 characters of Turkish and English with every
// kind of rich-text tag, nested, as a long answer or prompt could be.

#include <cstddef>
#include <string>

#include "engine/core/Utf8.h"

namespace bench {

inline int CountCharacters(const std::string& utf8) {
  int count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

inline std::string RichLabel500() {
  const std::string piece =
      "<b>Kader</b> sana <i>gülümsüyor</i>; <color=#FFD700FF>şansın</color> açık, "
      "<size=48>İyi</size> günler <color=#80C0FF><b>yakında</b></color> "
      "<material=Glow>parlıyor</material>!\nThe stars say <i>yes</i> — ";
  std::string text;
  while (CountCharacters(text) < 500) text += piece;
  std::size_t end = 0;
  for (int count = 0; end < text.size(); ++end)
    if ((static_cast<unsigned char>(text[end]) & 0xC0) != 0x80 && count++ == 500) break;
  text.resize(end);
  return text;
}

// The label as the wide string std::wregex, the letter spacer's old matcher, is measured on.
inline std::wstring Wide(const std::string& utf8) {
  std::wstring out;
  for (std::size_t pos = 0; pos < utf8.size();)
    out.push_back(static_cast<wchar_t>(engine::DecodeUtf8(utf8, pos)));
  return out;
}

}  // namespace bench
