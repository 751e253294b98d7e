#pragma once
// Random: a seeded generator with its own distributions, so the same seed
// gives the same game on every compiler and library.
//
// Float ranges include both ends; integer ranges exclude the upper bound.
#include <cstdint>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextU32();
  float Value();                         // uniform in [0, 1], both ends included
  float Range(float min, float max);     // uniform in [min, max], both ends included
  int Range(int min, int maxExclusive);  // uniform in [min, maxExclusive); min when the range is empty
  bool Chance(float probability);        // true with the given probability (0 never, 1 always)
  Random Fork();                         // an independent stream seeded from this one

 private:
  std::uint64_t _state[2] = {0, 0};
};

}  // namespace engine
