// Label text: UTF-8 decoding, rich-text tags and the layout of the result in the app's font.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "FuzzApp.h"
#include "engine/core/Utf8.h"
#include "engine/crypto/Crypto.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextLayout.h"

// Turns the first four bytes into label settings and treats the rest as text, which then goes
// through decoding, repair, tag parsing and layout. A broken rule traps, which the fuzzer reports
// as a crash. Inputs under four bytes are skipped.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const engine::FontFamily& family = fuzz::Font();
  if (size < 4) return 0;
  // The first bytes pick the label's settings; the rest is its text.
  engine::TextSettings settings;
  settings.fontSize = 1 + data[0] % 96;
  settings.alignment = static_cast<engine::TextAnchor>(data[1] % 9);
  settings.richText = data[2] & 1;
  settings.wordWrap = data[2] & 2;
  settings.verticalOverflow =
      data[2] & 4 ? engine::VerticalOverflow::Overflow : engine::VerticalOverflow::Truncate;
  // One byte sets both sides: 17 gives 68 by 20, and 0 gives an empty rect.
  settings.size = {static_cast<float>(data[3]) * 4, static_cast<float>(data[3] % 16) * 20};
  const std::string_view text(reinterpret_cast<const char*>(data + 4), size - 4);

  for (std::size_t pos = 0; pos < text.size();) {
    const std::size_t before = pos;
    const char32_t c = engine::DecodeUtf8(text, pos);
    if (pos <= before || pos > text.size() || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
      __builtin_trap();
  }
  // Repair must give valid text, change nothing when repeated, and leave valid input as it was.
  const std::string valid = engine::ToValidUtf8(engine::BytesOf(text));
  if (!engine::IsValidUtf8(valid) || engine::ToValidUtf8(engine::BytesOf(valid)) != valid)
    __builtin_trap();
  if (engine::IsValidUtf8(text) && valid != text) __builtin_trap();

  engine::RichStyle style;
  style.Reset(settings.fontSize, settings.color);
  // Tags are tried at every byte, even inside a character or another tag, and applied without
  // regard to pairing.
  for (std::size_t i = 0; i < text.size(); ++i)
    if (const std::optional<engine::RichTag> tag = engine::ParseRichTag(text.substr(i))) {
      if (tag->length == 0 || tag->length > text.size() - i) __builtin_trap();
      style.Apply(*tag);
    }

  const engine::TextLayout layout = engine::LayoutText(family, settings, text);
  if (layout.vertices.size() % 6 != 0) __builtin_trap();
  return 0;
}
