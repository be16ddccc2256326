/*
 * Checks how numbers, dates and times turn into text for a named culture, and how dates are read
 * back. Most tests run tables of inputs through the formatting or parsing functions and compare
 * the text or time exactly. The last one derives the culture from environment variables, which it
 * changes for the whole process.
 */
#include "engine/storage/culture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iterator>
#include <string>
#include <vector>

namespace {

using eng::Culture;

TEST(Culture, NumbersFollowPatternAndCulture) {
  struct Case {
    double value;
    const char* culture;
    const char* pattern;
    const char* expected;
  };
  // The pattern is written the same way for every culture; the culture picks the separators, so
  // "0.00" gives 2,50 in German. A comma between zeros asks for thousands groups, and the zeros
  // set the least number of digits: 5 becomes 05, and 0 with "0,00" becomes 000. Grouping follows
  // rounding, so 999.5 becomes 1,000.
  const Case cases[] = {
      {12500, "de-DE", "0,0", "12.500"},      {12500, "en-US", "0,0", "12,500"}, {-2500, "de-DE", "0,0", "-2.500"},
      {-1234.6, "en-US", "0,0", "-1,235"},    {5, "en-US", "0,0", "05"},         {999.5, "en-US", "0,0", "1,000"},
      {1234567, "de-DE", "0,0", "1.234.567"}, {2.345, "en-US", "0.00", "2.35"},  {2.5, "de-DE", "0.00", "2,50"},
      {1234.5, "en-US", "0.00", "1234.50"},   {0, "de-DE", "0,00", "000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(eng::FormatNumber(c.value, Culture(c.culture), c.pattern), c.expected)
        << c.value << " " << c.culture << " " << c.pattern;
}

// Formatters are kept by culture and pattern: asked again, in another order
// and after more pairs than are kept, each gives what it gave at first.
TEST(Culture, NumbersAskedAgainAreFormattedAsAtFirst) {
  const char* cultures[] = {"en-US", "de-DE", "es-ES"};
  const char* patterns[] = {"0", "0.0", "0.00", "0,0", "0,0.00", "00.0"};
  const double value = 12345.675;
  std::vector<std::string> first;
  for (const char* c : cultures)
    for (const char* p : patterns) first.push_back(eng::FormatNumber(value, Culture(c), p));
  // Results are stored culture by culture with six patterns each: index 1 is en-US with "0.0", and
  // index 7 is de-DE with the same pattern.
  EXPECT_EQ(first[1], "12345.7");
  EXPECT_EQ(first[7], "12345,7");
  EXPECT_EQ(first[3], "12,346");
  EXPECT_EQ(first[9], "12.346");
  for (int round = 0; round < 2; ++round)
    for (std::size_t k = first.size(); k-- > 0;) {
      // Undoes that numbering: k = 9 gives culture 9 / 6 = 1 and pattern 9 % 6 = 3, so de-DE with
      // "0,0".
      const std::size_t c = k / std::size(patterns), p = k % std::size(patterns);
      EXPECT_EQ(eng::FormatNumber(value, Culture(cultures[c]), patterns[p]), first[k])
          << cultures[c] << " " << patterns[p];
    }
}

TEST(Culture, DatesRoundTripInTheirCulture) {
  // Two of these dates have a day of 12 or less. Reading 9 July with day and month swapped would
  // still give a valid date, 7 September, and only the comparison reveals it.
  const eng::DateTime times[] = {eng::MakeDateTime(2024, 1, 31, 17, 4, 3), eng::MakeDateTime(1999, 12, 1, 0, 0, 0),
                                 eng::MakeDateTime(2031, 7, 9, 12, 30, 59)};
  for (const char* name : {"de-DE", "en-US", "es-ES", "pt-BR"}) {
    for (auto t : times) {
      std::string text = eng::FormatDateTime(t, Culture(name));
      SCOPED_TRACE(std::string(name) + " " + text);
      auto back = eng::ParseDateTime(text, Culture(name));
      ASSERT_TRUE(back.has_value());
      EXPECT_EQ(*back, t);
    }
  }
  EXPECT_EQ(eng::FormatDateTime(times[0], Culture::DeDe()), "31.01.2024, 17:04:03");
}

TEST(Culture, DayMonthYearParsesInEveryCulture) {
  for (const char* name : {"de-DE", "en-US"})
    EXPECT_EQ(eng::ParseDateTime("01.01.1999", Culture(name)), eng::MakeDateTime(1999, 1, 1)) << name;
  // With slashes, en-US puts the month first; 31 could not be a month.
  EXPECT_EQ(eng::ParseDateTime("1/31/2024", Culture::EnUs()), eng::MakeDateTime(2024, 1, 31));
}

TEST(Culture, TextThatDoesNotParseGivesTheFallback) {
  const auto fallback = eng::MakeDateTime(2000, 2, 2);
  // A valid date followed by other text counts as a failure as a whole; the date in front is not
  // used.
  for (const char* text : {"", "yesterday", "31.01.2024 garbage", "99.99"})
    EXPECT_EQ(eng::ParseDateTimeOr(text, Culture::DeDe(), fallback), fallback) << text;
}

TEST(Culture, ShortTime) {
  const auto t = eng::MakeDateTime(2024, 1, 31, 17, 4, 3);
  EXPECT_EQ(eng::FormatShortTime(t, Culture::DeDe()), "17:04");
  std::string en = eng::FormatShortTime(t, Culture::EnUs());
  // Only the start and the end are compared, so the kind of space before PM does not matter.
  EXPECT_TRUE(en.starts_with("5:04")) << en;
  EXPECT_TRUE(en.ends_with("PM")) << en;
}

TEST(Culture, DeviceCultureComesFromTheEnvironment) {
  struct Case {
    const char* lcAll;
    const char* lang;
    const char* expected;
  };
  // LC_ALL takes precedence over LANG. The encoding after the dot is dropped and the underscore
  // becomes a hyphen; "C" or no setting at all gives en-US.
  const Case cases[] = {{nullptr, "de_DE.UTF-8", "de-DE"},
                        {"pt_BR.UTF-8", "de_DE.UTF-8", "pt-BR"},
                        {nullptr, "C", "en-US"},
                        {nullptr, nullptr, "en-US"}};
  for (const auto& c : cases) {
    // A null entry removes the variable, so that a value set by an earlier row cannot decide this
    // one.
    c.lcAll ? ::setenv("LC_ALL", c.lcAll, 1) : ::unsetenv("LC_ALL");
    c.lang ? ::setenv("LANG", c.lang, 1) : ::unsetenv("LANG");
    EXPECT_EQ(Culture::FromEnvironment().Name(), c.expected);
  }
}

}  // namespace
