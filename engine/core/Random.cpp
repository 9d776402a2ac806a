/*
 * Draws integers from the current context's generator, which all callers share, so each draw moves
 * the sequence on for the others.
 */
#include "engine/core/Random.h"

#include "engine/core/Context.h"

namespace engine {

std::mt19937_64& Random::Generator() {
  return Context::Current().random;
}

void Random::Seed(std::uint64_t seed) {
  Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Both bounds of the distribution are inclusive, hence the minus one.
  std::uniform_int_distribution<int> pick(minInclusive, maxExclusive - 1);
  return pick(Generator());
}

}  // namespace engine
