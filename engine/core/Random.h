#pragma once
// The shared random generator. Seeded from entropy; a backend option seeds it for tests.

#include <cstdint>
#include <random>

namespace engine {

struct Random {
  // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  static void Seed(std::uint64_t seed);
  static std::mt19937_64& Generator();
};

}  // namespace engine
