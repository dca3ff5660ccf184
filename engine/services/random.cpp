/*
 * Draws from one seeded generator; an empty range takes nothing from the sequence.
 */
#include "engine/services/random.hpp"

namespace hd {

int Random::range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Both ends are included here, so range(0, 6) gives 0 to 5.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(gen_);
}

float Random::range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<double> d(minInclusive, maxInclusive);
  return float(d(gen_));
}

}  // namespace hd
