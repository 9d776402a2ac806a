#pragma once
// A small CPU particle system: continuous emission and/or one burst when it becomes live, drawn
// with its material. It has its own random generator, so decoration never moves the app's draws.

#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Material;

class ParticleSystem : public Behaviour<ParticleSystem> {
 public:
  struct Particle {
    Vec2 position;  // layout units, relative to the object's pivot
    Vec2 velocity;
    float age = 0, lifetime = 1, size = 8, spin = 0;
  };

  Material* material = nullptr;
  float rate = 10;  // particles per second
  int burst = 0;    // particles emitted at once when it becomes live
  float lifetime = 2;
  float speed = 30;      // layout units per second
  float spread = 360;    // degrees around `direction`
  float direction = 90;  // degrees, 90 = up
  float size = 8;
  float sizeEnd = 8;
  Vec2 area;              // emission box around the pivot
  bool fillRect = false;  // emits over the object's whole rect instead (a window-wide sky)
  Vec2 gravity;
  Color color;
  Color colorEnd{1, 1, 1, 0};
  int maxParticles = 200;

  const std::vector<Particle>& Particles() const { return particles_; }

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void Emit(int count);
  float Uniform(float lo, float hi);

  std::vector<Particle> particles_;
  float pending_ = 0;
  std::minstd_rand rng_{12345};
};

}  // namespace engine
