#pragma once
// The rich-text tags a label understands when its rich-text flag is on:
//   <b> </b>  <i> </i>  <size=N> </size>  <color=#RRGGBBAA> <color=#RRGGBB> </color>
//   <material=...> </material>  (accepted and ignored: labels draw with one material)
// Tags nest. Anything else that starts with '<' (an unknown name, a bad size or colour) is not a
// tag: its characters are drawn as letters.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class RichTagKind {
  BoldOpen,
  BoldClose,
  ItalicOpen,
  ItalicClose,
  SizeOpen,
  SizeClose,
  ColorOpen,
  ColorClose,
  MaterialOpen,
  MaterialClose,
};

struct RichTag {
  RichTagKind kind;
  std::size_t length = 0;  // bytes of the tag, from '<' to '>' inclusive
  int size = 0;            // SizeOpen
  Color color;             // ColorOpen
};

// The tag at the start of `text`, or nothing when `text` does not start with one.
std::optional<RichTag> ParseRichTag(std::string_view text);

// The style in effect at a point of a rich text. A closing tag with nothing open is harmless.
class RichStyle {
 public:
  // Starts over with the label's own size and colour, keeping the stacks' storage.
  void Reset(int size, Color color);
  void Apply(const RichTag& tag);

  bool Bold() const { return bold_ > 0; }
  bool Italic() const { return italic_ > 0; }
  int Size() const { return sizes_.back(); }
  Color CurrentColor() const { return colors_.back(); }

 private:
  int bold_ = 0;
  int italic_ = 0;
  std::vector<int> sizes_{0};  // the label's own at the bottom, never popped
  std::vector<Color> colors_{Color{}};
};

}  // namespace engine
