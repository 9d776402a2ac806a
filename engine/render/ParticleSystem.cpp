/*
 * Simulates particles in the object's local space. Enabling discards old particles and releases
 * the burst; each update then ages and moves the survivors, drops the expired and emits what the
 * rate has accrued.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <numbers>

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

float ParticleSystem::Uniform(float lo, float hi) {
  return std::uniform_real_distribution<float>(lo, hi)(rng_);
}

void ParticleSystem::Emit(int count) {
  // Particles beyond maxParticles are skipped, not queued for later.
  for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
    Particle p;
    const Vec2 box = fillRect ? RectSize(GetObject()) : area;
    p.position = {Uniform(-box.x / 2, box.x / 2), Uniform(-box.y / 2, box.y / 2)};
    // Degrees until the final factor: direction 90 with spread 40 gives angles from 70 to 110.
    const float angle =
        (direction + Uniform(-spread / 2, spread / 2)) * std::numbers::pi_v<float> / 180;
    const float s = speed * Uniform(0.5f, 1.0f);
    p.velocity = {std::cos(angle) * s, std::sin(angle) * s};
    p.lifetime = lifetime * Uniform(0.7f, 1.0f);
    p.size = size;
    p.spin = Uniform(-1, 1);
    particles_.push_back(p);
  }
}

void ParticleSystem::OnEnable() {
  particles_.clear();
  pending_ = 0;
  Emit(burst);
}

void ParticleSystem::Update() {
  // A sky that emits without end is decoration: with less motion its sparks stand still. A burst
  // (a puff of smoke) is the answer's feedback and plays.
  if (rate > 0 && Application::ReduceMotion()) return;
  const float dt = Time::deltaTime();
  for (auto& p : particles_) {
    p.age += dt;
    p.velocity.x += gravity.x * dt;
    p.velocity.y += gravity.y * dt;
    p.position.x += p.velocity.x * dt;
    p.position.y += p.velocity.y * dt;
  }
  // Expiring before emitting frees places under maxParticles for this frame's new particles.
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // The fraction carries over: rate 10 with dt 0.25 accrues 2.5, emits 2, then 3 next frame.
  pending_ += rate * dt;
  const int due = static_cast<int>(pending_);
  pending_ -= due;
  Emit(due);
}

}  // namespace engine
