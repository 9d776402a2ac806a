#pragma once
// UTF-8, read one way everywhere: the text layout, the letter spacer and the answer-table
// generator must agree on where each character starts, or a label's quads and its text drift
// apart.
//
// Well-formed means the shortest form, no surrogate halves and nothing above U+10FFFF. Anything
// else (a stray continuation byte, a lead byte whose sequence is cut short or broken, an overlong
// form) reads as U+FFFD for its first byte alone, and decoding goes on at the next byte.
// Header-only, so that the build tools can use it without linking the engine.

#include <cstddef>
#include <string_view>

namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The well-formed sequence of `text` at `pos` (which must be inside it): its length in bytes,
// with its codepoint in `codepoint`; 0 when the bytes there are not one.
inline std::size_t ReadUtf8Sequence(std::string_view text, std::size_t pos, char32_t& codepoint) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  if (lead < 0x80) {
    codepoint = lead;
    return 1;
  }
  std::size_t length;
  char32_t smallest;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, codepoint = lead & 0x1F, smallest = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, codepoint = lead & 0x0F, smallest = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, codepoint = lead & 0x07, smallest = 0x10000;
  } else {
    return 0;
  }
  if (pos + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(pos + i) & 0xC0) != 0x80) return 0;
    codepoint = codepoint << 6 | (byte(pos + i) & 0x3F);
  }
  if (codepoint < smallest || codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF))
    return 0;
  return length;
}

// One character of `text` at `pos` (which must be inside it), advancing `pos` past it.
inline char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
  char32_t codepoint;
  const std::size_t length = ReadUtf8Sequence(text, pos, codepoint);
  pos += length ? length : 1;
  return length ? codepoint : kReplacementCharacter;
}

// True when every byte of `text` belongs to a well-formed sequence.
inline bool IsValidUtf8(std::string_view text) {
  char32_t codepoint;
  for (std::size_t pos = 0, length; pos < text.size(); pos += length)
    if ((length = ReadUtf8Sequence(text, pos, codepoint)) == 0) return false;
  return true;
}

}  // namespace engine
