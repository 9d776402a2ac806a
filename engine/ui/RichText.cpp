/*
 * Recognises a single markup tag at the start of a text and keeps the style that a run of tags
 * builds up. ParseRichTag returns nothing for whatever is not a well-formed tag, leaving the
 * caller to decide what to do with those characters. RichStyle must be Reset with the base size
 * and colour before tags are applied; each attribute then nests on its own, so tags of different
 * kinds may overlap.
 */
#include "engine/ui/RichText.h"

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHexColor(std::string_view hex) {
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  // Alpha starts opaque and is overwritten only when eight digits are given.
  int bytes[4] = {0, 0, 0, 255};
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    const int high = HexDigit(hex[i]), low = HexDigit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // Two digits make one byte: 8f is 8 * 16 + 15 = 143.
    bytes[i / 2] = high * 16 + low;
  }
  return Color::FromBytes(bytes[0], bytes[1], bytes[2], bytes[3]);
}

std::optional<int> ParseSize(std::string_view digits) {
  // Four digits at most keep the size within 9999, so the sum below cannot overflow.
  if (digits.empty() || digits.size() > 4) return std::nullopt;
  int size = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return std::nullopt;
    size = size * 10 + (c - '0');
  }
  if (size == 0) return std::nullopt;
  return size;
}

}  // namespace

std::optional<RichTag> ParseRichTag(std::string_view text) {
  struct Fixed {
    std::string_view text;
    RichTagKind kind;
  };
  static constexpr Fixed kFixed[] = {
      {"<b>", RichTagKind::BoldOpen},
      {"</b>", RichTagKind::BoldClose},
      {"<i>", RichTagKind::ItalicOpen},
      {"</i>", RichTagKind::ItalicClose},
      {"</size>", RichTagKind::SizeClose},
      {"</color>", RichTagKind::ColorClose},
      {"</material>", RichTagKind::MaterialClose},
  };
  if (text.empty() || text[0] != '<') return std::nullopt;
  // A bound on the search keeps a text full of stray '<' linear.
  constexpr std::size_t kLongestTag = 128;
  // The cut also means that a tag whose '>' lies beyond this length is not recognised.
  text = text.substr(0, kLongestTag);
  for (const Fixed& fixed : kFixed) {
    if (text.starts_with(fixed.text)) return RichTag{fixed.kind, fixed.text.size(), 0, {}};
  }

  // <name=value>: the value runs to the first '>' of the same line.
  const std::size_t equals = text.find('=');
  const std::size_t close = text.find_first_of(">\n");
  // An '=' after the closing '>' belongs to later text, and a line break before any '>' leaves the
  // tag unclosed.
  if (equals == std::string_view::npos || close == std::string_view::npos || text[close] != '>' ||
      equals > close) {
    return std::nullopt;
  }
  const std::string_view name = text.substr(1, equals - 1);
  const std::string_view value = text.substr(equals + 1, close - equals - 1);
  // In <size=40> the '=' is at 5 and the '>' at 8, so the value is the two characters from 6 and
  // the tag is 9 long.
  RichTag tag{RichTagKind::MaterialOpen, close + 1, 0, {}};
  // Any value is accepted for a material and none of it is kept.
  if (name == "material") return tag;
  if (name == "size") {
    const std::optional<int> size = ParseSize(value);
    if (!size) return std::nullopt;
    tag.kind = RichTagKind::SizeOpen;
    tag.size = *size;
    return tag;
  }
  // Only the '#' form is understood; a colour given by name falls through and is no tag.
  if (name == "color" && value.starts_with('#')) {
    const std::optional<Color> color = ParseHexColor(value.substr(1));
    if (!color) return std::nullopt;
    tag.kind = RichTagKind::ColorOpen;
    tag.color = *color;
    return tag;
  }
  return std::nullopt;
}

void RichStyle::Reset(int size, Color color) {
  bold_ = italic_ = 0;
  // The first entry is the base value; closing tags never pop it, so both stacks always have a top
  // after this.
  sizes_.assign(1, size);
  colors_.assign(1, color);
}

void RichStyle::Apply(const RichTag& tag) {
  switch (tag.kind) {
    case RichTagKind::BoldOpen:
      ++bold_;
      break;
    case RichTagKind::BoldClose:
      // A closing tag without an opening one is ignored; going below zero would cancel a later
      // opening tag.
      if (bold_ > 0) --bold_;
      break;
    case RichTagKind::ItalicOpen:
      ++italic_;
      break;
    case RichTagKind::ItalicClose:
      if (italic_ > 0) --italic_;
      break;
    case RichTagKind::SizeOpen:
      sizes_.push_back(tag.size);
      break;
    case RichTagKind::SizeClose:
      if (sizes_.size() > 1) sizes_.pop_back();
      break;
    case RichTagKind::ColorOpen:
      colors_.push_back(tag.color);
      break;
    case RichTagKind::ColorClose:
      if (colors_.size() > 1) colors_.pop_back();
      break;
    // Material tags are recognised but change nothing in the style.
    case RichTagKind::MaterialOpen:
    case RichTagKind::MaterialClose:
      break;
  }
}

}  // namespace engine
