#pragma once
// A drawable user-interface element: a colour, an optional material, and a cross-fade alpha
// that multiplies the colour at draw time (so fading never changes `color`).

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Tween.h"

namespace engine {

class Material;

class Graphic : public Component {
 public:
  Graphic() = default;
  Graphic(const Graphic& other);
  ~Graphic() override { StopFade(); }

  const Color& GetColor() const { return color_; }
  void SetColor(const Color& color);
  Material* GetMaterial() const { return material_; }
  void SetMaterial(Material* material) { material_ = material; }
  bool raycastTarget = true;

  // The render multiplier of the cross-fade (1 = as coloured).
  float CrossFadeAlphaValue() const { return fadeAlpha_; }
  // Fades the multiplier to `alpha` over `duration` seconds of game time, or of real time when
  // `ignoreTimeScale`. A new fade replaces the running one; a zero duration applies at once.
  void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);

  // The mesh must be rebuilt before it is next drawn (text changed, an effect changed).
  void SetVerticesDirty() { verticesDirty_ = true; }
  bool VerticesDirty() const { return verticesDirty_; }
  void ClearVerticesDirty() { verticesDirty_ = false; }

 protected:
  void OnDisable() override;

 private:
  class Fade : public Tween {
   public:
    explicit Fade(Graphic& owner) : owner_(owner) {}
    void StepTween() override;
    float from = 1, to = 1, duration = 0;
    double start = 0;
    bool unscaled = false;

   private:
    Graphic& owner_;
  };
  friend class Fade;

  void StopFade();

  Color color_;
  Material* material_ = nullptr;
  float fadeAlpha_ = 1;
  bool verticesDirty_ = true;
  bool fading_ = false;
  Fade fade_{*this};
};

}  // namespace engine
