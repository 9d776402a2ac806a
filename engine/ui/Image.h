#pragma once
// An image: a sprite (an asset path; empty draws a plain rectangle of the colour) and an optional
// material whose shader and float properties the renderer uses.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine {

class Image : public Behaviour<Image, Graphic> {
 public:
  std::string sprite;
  // Corner radius in layout units for plain rectangles (buttons, bars); 0 = square.
  float cornerRadius = 0;
  // A ring of this width around the image, following its corners (0 = none).
  float outlineWidth = 0;
  Color outlineColor;
  // The sprite keeps the shape of the layout's screen, which it is drawn for, and covers the rect,
  // cut at the sides that stick out (a background on a window of another shape), instead of being
  // stretched to it.
  bool cover = false;
};

}  // namespace engine
