#pragma once
// The one global random number generator. Seeded by the application (from
// the clock) or by the driver and tests (a fixed seed), so one seed and one
// input script give one game.

#include <cstdint>

namespace eng {

class Random {
 public:
  static void Seed(std::uint64_t seed);
  /// Whole number in [min, max); equal bounds give min; max < min gives min.
  static int Range(int min, int max);
  /// Real number in [min, max], both ends included.
  static float Range(float min, float max);
  /// Real number in [0, 1].
  static float Value();
  static std::uint64_t Next();
};

}  // namespace eng
