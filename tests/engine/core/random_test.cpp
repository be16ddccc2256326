/*
 * Checks that reseeding the shared generator repeats its sequence, and that integer ranges exclude
 * their upper bound while float ranges may reach it.
 */
#include "engine/core/random.h"

#include <gtest/gtest.h>

namespace {

TEST(RandomTest, OneSeedGivesOneSequence) {
  eng::Random::Seed(42);
  const auto a = eng::Random::Next();
  const auto b = eng::Random::Next();
  eng::Random::Seed(42);
  EXPECT_EQ(eng::Random::Next(), a);
  EXPECT_EQ(eng::Random::Next(), b);
}

TEST(RandomTest, RangesKeepTheirBounds) {
  eng::Random::Seed(7);
  bool sawMin = false;
  bool sawTop = false;
  for (int i = 0; i < 10000; ++i) {
    const int v = eng::Random::Range(0, 3);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    sawMin |= v == 0;
    sawTop |= v == 2;
    const float f = eng::Random::Range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawMin && sawTop);
  EXPECT_EQ(eng::Random::Range(5, 5), 5);
  // An empty or reversed range yields its first argument, so callers need no check of their own.
  EXPECT_EQ(eng::Random::Range(5, 2), 5);
  EXPECT_EQ(eng::Random::Range(2.0f, 2.0f), 2.0f);
}

}  // namespace
