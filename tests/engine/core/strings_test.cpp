/*
 * Runs ReplaceAll over a table of texts; an empty search string must leave the text unchanged.
 */
#include "engine/core/strings.h"

#include <gtest/gtest.h>

namespace {

TEST(StringsTest, ReplaceAllCases) {
  struct Case {
    std::string text, from, to, want;
  };
  const Case cases[] = {
      {"a NEWLINE b NEWLINE", "NEWLINE", "\n", "a \n b \n"},
      {"$$$ $", "$$$", "1.000", "1.000 $"},
      {"aaa", "a", "aa", "aaaaaa"},  // the replacement is not searched again
      {"none here", "x", "y", "none here"},
      {"keep", "", "z", "keep"},
  };
  for (const Case& c : cases) {
    // Replacement happens in place, so a copy keeps c.text intact for the message.
    std::string s = c.text;
    eng::ReplaceAll(s, c.from, c.to);
    EXPECT_EQ(s, c.want) << c.text;
  }
}

}  // namespace
