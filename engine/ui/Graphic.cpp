/*
 * Keeps an element's colour and its cross-fade multiplier. The fade is a tween held by value
 * inside the graphic and registered with the scene by address; each step writes the multiplier,
 * and StopFade unregisters it when the fade ends, is replaced, or the graphic is disabled or
 * destroyed.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {

// The copy takes the multiplier as it stands but no running fade: its own tween starts idle and
// its vertices start dirty.
Graphic::Graphic(const Graphic& other)
    : Component(other),
      raycastTarget(other.raycastTarget),
      color_(other.color_),
      material_(other.material_),
      fadeAlpha_(other.fadeAlpha_) {}

void Graphic::SetColor(const Color& color) {
  if (color_ == color) return;
  color_ = color;
  SetVerticesDirty();
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
  StopFade();
  if (duration <= 0) {
    fadeAlpha_ = alpha;
    return;
  }
  fade_.from = fadeAlpha_;
  fade_.to = alpha;
  fade_.duration = duration;
  fade_.unscaled = ignoreTimeScale;
  fade_.start = ignoreTimeScale ? Time::unscaledTime() : Time::time();
  fading_ = true;
  GetObject().GetScene().AddTween(&fade_);
}

void Graphic::Fade::StepTween() {
  const double now = unscaled ? Time::unscaledTime() : Time::time();
  // Half a second into a two-second fade from 1 to 0, t is 0.25 and the multiplier 0.75. The
  // duration is above zero here, since CrossFadeAlpha applies the rest at once.
  const float t = std::clamp(static_cast<float>((now - start) / duration), 0.0f, 1.0f);
  owner_.fadeAlpha_ = from + (to - from) * t;
  if (t >= 1) owner_.StopFade();
}

void Graphic::StopFade() {
  if (!fading_) return;
  fading_ = false;
  GetObject().GetScene().RemoveTween(&fade_);
}

// A hidden graphic's fade stops where it is, as its tween would with the object.
void Graphic::OnDisable() {
  StopFade();
}

}  // namespace engine
