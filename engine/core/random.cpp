/*
 * Generates random numbers from two 64-bit words of state. Every distribution draws through
 * NextU32, so the order and number of calls decide what later calls return.
 */
#include "engine/core/random.h"

namespace engine {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

// The seed copy advances between the calls, so the two words differ and cannot both be zero, a
// state the generator would never leave.
void Random::Seed(std::uint64_t seed) {
  _state[0] = SplitMix64(seed);
  _state[1] = SplitMix64(seed);
}

// xorshift128+ upper bits: fast, and plenty for gameplay.
std::uint32_t Random::NextU32() {
  std::uint64_t s1 = _state[0];
  const std::uint64_t s0 = _state[1];
  _state[0] = s0;
  s1 ^= s1 << 23;
  _state[1] = s1 ^ s0 ^ (s1 >> 17) ^ (s0 >> 26);
  return static_cast<std::uint32_t>((_state[1] + s0) >> 32);
}

float Random::Value() {
  // 24 bits over 2^24 - 1 steps reach exactly 0 and exactly 1.
  return static_cast<float>(NextU32() >> 8) * (1.0f / 16777215.0f);
}

float Random::Range(float min, float max) {
  return min + (max - min) * Value();
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Widened to 64 bits first, since the difference of two ints can overflow an int.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  // Scales the draw by multiplying and keeping the high half: with span 6, a draw of 2^31 gives 3.
  return static_cast<int>(min +
                          static_cast<std::int64_t>((static_cast<std::uint64_t>(NextU32()) * span) >> 32));
}

bool Random::Chance(float probability) {
  // Value can return exactly 1, which the comparison below would reject, so certainty is settled
  // here.
  if (probability >= 1.0f) return true;
  if (probability <= 0.0f) return false;
  return Value() < probability;
}

Random Random::Fork() {
  return Random((static_cast<std::uint64_t>(NextU32()) << 32) | NextU32());
}

}  // namespace engine
