/*
 * Holds one generator state for the whole process and derives bounded integers and floats from its
 * 64-bit output. Each draw advances the state, so the order of calls decides the values.
 */
#include "engine/core/random.h"

namespace eng {
namespace {

// xoshiro256** with a splitmix64 seeder: fast, and the same on every machine.
struct State {
  std::uint64_t s[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull, 0x2545F4914F6CDD1Dull};
};

State& Generator() {
  static State state;
  return state;
}

std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t SplitMix(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

void Random::Seed(std::uint64_t seed) {
  // SplitMix advances seed through its reference, so the four words differ.
  for (std::uint64_t& word : Generator().s) word = SplitMix(seed);
}

std::uint64_t Random::Next() {
  std::uint64_t* s = Generator().s;
  const std::uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const std::uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int min, int max) {
  if (max <= min) return min;
  // Widened first, since max - min can overflow int. With min 3 and max 7 the span is 4, and a
  // draw of 10 gives 3 + 10 % 4 = 5.
  const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
  return static_cast<int>(min + static_cast<std::int64_t>(Next() % span));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can occur.
  return static_cast<float>(Next() >> 40) / static_cast<float>((1u << 24) - 1);
}

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace eng
