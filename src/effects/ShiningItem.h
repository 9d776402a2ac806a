#pragma once
// Sweeps a shine band across an image, pauses, and sweeps again for as long as the image is shown.
// It drives two float properties of the image's material, which the "shine" shader draws from:
// "_TimeController" (0..1 across a sweep) and "_Width" (the band's width). Showing the image again
// after it was hidden starts over with a fresh sweep. SetShining(false) rests the band off the
// image (a sweep under way ends there) until SetShining(true).

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Sequence.h"

namespace engine {
class Image;
}

namespace velmora {

class ShiningItem : public engine::Behaviour<ShiningItem> {
 public:
  float shiningTime = 1;  // seconds of one sweep
  float width = 0.2f;     // written to "_Width" at the start of each sweep
  float WaitTime = 1;     // seconds of pause after each sweep
  bool IsDisabled = false;
  engine::Image* sr = nullptr;

  void SetShining(bool on);
  bool Shining() const { return shining_; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Sequence Shine();
  // The material is fetched at every write, so a material swapped on the image takes effect at
  // the next one; an image without a material (or no image) is skipped until it gets one.
  void SetMaterialFloat(std::string_view property, float value) const;

  bool shining_ = true;
};

}  // namespace velmora
