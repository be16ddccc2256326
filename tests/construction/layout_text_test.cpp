/*
 * Checks that layout text survives a trip through the writer and the parser, and that layout names
 * survive one through the index text. Numbers come first, since the records are built from them.
 * In a record a tag stands before '_', groups are parted by ';' and coordinates by ',', and '|'
 * ends the record. The two readers treat damage differently: one broken record with a known tag
 * makes the layout parser refuse the whole text, while the index reader drops the bad piece and
 * keeps the rest.
 */
#include "construction/layout_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace plovik {
namespace {

TEST(LayoutTextNumbers, WritesShortPlainDecimals) {
  struct Case {
    float value;
    const char* text;
  };
  // At most seven significant digits are written and the rest filled with zeros: 12345678 fits a
  // float exactly, yet comes out as 12345680. Large values are spelled out without an exponent,
  // and negative zero loses its sign.
  const Case cases[] = {
      {115, "115"},           {-12, "-12"},
      {-147.5f, "-147.5"},    {170.1f, "170.1"},
      {359.4f, "359.4"},      {12.5f, "12.5"},
      {350000, "350000"},     {0, "0"},
      {-0.0f, "0"},           {2.2f, "2.2"},
      {9999999, "9999999"},   {10000000, "10000000"},
      {12345678, "12345680"}, {-2.5e9f, "-2500000000"},
      {0.1f, "0.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(LayoutText::FormatNumber(c.value), c.text) << c.value;
}

TEST(LayoutTextNumbers, TinyValuesStayReadable) {
  for (float v : {1.234567e-6f, -3e-9f, 4.5e-5f}) {
    std::string s = LayoutText::FormatNumber(v);
    EXPECT_EQ(s.find_first_of("eE"), std::string::npos) << s;
    // The parser is the judge here, since the exact digits of such small values are not fixed by
    // the test.
    auto back = LayoutText::ParseNumber(s);
    ASSERT_TRUE(back) << s;
    // The tolerance scales with the value. For -3e-9 it is 3e-15, so a writer that rounded tiny
    // values to 0 would fail.
    EXPECT_NEAR(*back, v, std::fabs(v) * 1e-6f) << s;
  }
}

TEST(LayoutTextNumbers, ReadsDecimalsWithOptionalExponent) {
  struct Case {
    const char* text;
    float value;
  };
  // The parser accepts more than the writer produces: a leading plus, a bare point on either side,
  // leading zeros and exponents. 3.4e38 lies just under the largest float, about 3.403e38.
  const Case good[] = {{"1", 1},   {"-1.5", -1.5f}, {"+2", 2},           {".5", 0.5f},
                       {"5.", 5},  {"1E+07", 1e7f}, {"1.5e-3", 1.5e-3f}, {"-147.5", -147.5f},
                       {"007", 7}, {"-0", 0},       {"3.4e38", 3.4e38f}};
  for (const auto& c : good) {
    auto v = LayoutText::ParseNumber(c.text);
    ASSERT_TRUE(v) << c.text;
    EXPECT_FLOAT_EQ(*v, c.value) << c.text;
  }
  // The whole text must be a number, so "1,5", "1 " and "1-" are refused rather than read as 1.
  // Words and hexadecimal, which strtof would take, are refused too, and so are values beyond the
  // float range such as 1e39. The last entry is a digit outside ASCII.
  const char* bad[] = {"",    "-",   ".",    "+.",    "1,5",  "1e",   "1e+",   "abc", " 1", "1 ",
                       "nan", "inf", "1e39", "-1e39", "0x10", "1..2", "1.2.3", "--1", "1-", "١"};
  for (const char* b : bad) EXPECT_FALSE(LayoutText::ParseNumber(b)) << '"' << b << '"';
}

TEST(LayoutTextNumbers, RoundsToTenthsWithHalvesToEven) {
  struct Case {
    float in, out;
  };
  // The quarters are exact in binary, so they are true ties: 2.25 is 22.5 tenths and goes to the
  // even 22, 2.75 is 27.5 tenths and goes to 28.
  const Case cases[] = {{2.25f, 2.2f}, {2.75f, 2.8f}, {-0.25f, -0.2f}, {359.96f, 360}, {0.04f, 0}, {-147.5f, -147.5f}};
  for (const auto& c : cases) {
    glm::vec3 r = LayoutText::Rounded({c.in, c.in, c.in});
    EXPECT_FLOAT_EQ(r.x, c.out) << c.in;
    EXPECT_FLOAT_EQ(r.z, c.out) << c.in;
  }
  // The record writer rounds by itself, so callers may pass raw positions. An angle of 359.96
  // becomes 360 and is not wrapped to 0.
  EXPECT_EQ(LayoutText::RailPointRecord({2.25f, -12, 2.75f}, {0, 359.96f, 0}, false), "RP_2.2,-12,2.8;0,360,0;False|");
}

TEST(LayoutTextRecords, WriterOutputReadsBack) {
  // Records can simply be joined, because each one brings its own closing '|'.
  std::string text = LayoutText::MoneyRecord(12345678) +
                     LayoutText::RailPointRecord({-147.5f, -12, 115}, {0, 180, 0}, true) +
                     LayoutText::ConnectionRecord({-147.5f, -12, 115}, {-195, -12, 170.1f}) +
                     LayoutText::SignalRecord({1.04f, 2, -3.06f});
  EXPECT_EQ(text, "M_12345680|RP_-147.5,-12,115;0,180,0;True|CON_-147.5,-12,115;-195,-12,170.1|SL_1,2,-3.1|");
  auto parsed = LayoutText::Parse(text);
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->records.size(), 4u);
  const auto& r = parsed->records;
  EXPECT_EQ(r[0].tag, LayoutText::Tag::M);
  // The text holds 12345680, two float steps away from 12345678. EXPECT_FLOAT_EQ allows four
  // steps, so the digit lost in writing passes here.
  EXPECT_FLOAT_EQ(r[0].money, 12345678);  // ten million and more reads back
  EXPECT_EQ(r[1].tag, LayoutText::Tag::RP);
  EXPECT_EQ(r[1].a, glm::vec3(-147.5f, -12, 115));
  EXPECT_EQ(r[1].b, glm::vec3(0, 180, 0));
  EXPECT_TRUE(r[1].flag);
  EXPECT_EQ(r[2].tag, LayoutText::Tag::CON);
  // Compared exactly: "170.1" has to parse to the very float that the literal 170.1f gives.
  EXPECT_EQ(r[2].b, glm::vec3(-195, -12, 170.1f));
  EXPECT_EQ(r[3].tag, LayoutText::Tag::SL);
  // What comes back is the rounded position, not the one passed in: 1.04 became 1 and -3.06 became
  // -3.1.
  EXPECT_EQ(r[3].a, glm::vec3(1, 2, -3.1f));
}

TEST(LayoutTextRecords, SkipsUnknownTagsAndEmptyPieces) {
  // Tags match as a whole and by case, so "rp" is not RP and "Mx" is not M. Unknown tags are
  // passed over, which differs from a known tag with bad contents.
  auto parsed = LayoutText::Parse("X_1|rp_1,2,3;0,0,0;False||SL_1,2,3|Mx_3|");
  ASSERT_TRUE(parsed);
  ASSERT_EQ(parsed->records.size(), 1u);
  EXPECT_EQ(parsed->records[0].tag, LayoutText::Tag::SL);
  // Empty text is a valid layout without records, not a failure.
  auto empty = LayoutText::Parse("");
  ASSERT_TRUE(empty);
  EXPECT_TRUE(empty->records.empty());
}

TEST(LayoutTextRecords, OneDamagedRecordRefusesTheWholeText) {
  const std::string good = "RP_1,2,3;0,90,0;False|CON_1,2,3;4,5,6|";
  // Known tags with a wrong number of groups or coordinates, a flag word that is neither True nor
  // False, a missing body, or a number that ParseNumber refuses.
  const char* damaged[] = {
      "RP_1,2;0,0,0;False|",
      "RP_1,2,3;0,0,0|",
      "RP_1,2,3;0,0,0;Maybe|",
      "RP|",
      "RP_|",
      "CON_1,2,3|",
      "CON_1,2,3;4,5,x|",
      "CON_1,2,3;4,5,6;7,8,9|",
      "SL_1,2,3,4|",
      "SL_1,2|",
      "SL_nan,0,0|",
      "M_abc|",
      "M_|",
      "M_1e40|",
      "SL_1,2,3_4|",
      "RP_1,2,3;0,0,0;False;x|",
  };
  // The damage is tried after and before two good records, so neither an early success nor a late
  // one may hide it.
  for (const char* d : damaged) {
    EXPECT_FALSE(LayoutText::Parse(good + d)) << d;
    EXPECT_FALSE(LayoutText::Parse(d + good)) << d;
  }
}

TEST(LayoutTextRecords, BuiltInFormWithBlanksRemoved) {
  // ParseNumber refuses a leading blank, as in "-95, -12" here, so text laid out by hand goes
  // through RemoveBlanks before Parse.
  std::string text = LayoutText::RemoveBlanks(
      "RP_-147.5,-12,115;0,180,0;False|\n CON_-147.5,-12,115;-195,-12,170.1|CON_-95, -12,115;-147.5,-12,115|");
  EXPECT_EQ(text.find(' '), std::string::npos);
  auto parsed = LayoutText::Parse(text);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->records.size(), 3u);
  EXPECT_EQ(parsed->records[2].a, glm::vec3(-95, -12, 115));
}

TEST(LayoutIndexNames, CleaningKeepsNamesInsideOneFileName) {
  struct Case {
    const char* in;
    const char* out;
  };
  // '.', ';', slashes and control characters become '_', and the separator "-_-" is removed until
  // none is left: taking it out of "--_-_-" leaves another "-_-", which goes too. Valid UTF-8
  // stays, and a stray byte turns into the replacement character U+FFFD. The literals are split
  // after \xB6 because the hex escape would otherwise swallow the following "fe".
  const Case cases[] = {
      {"my.layout-_-1", "my_layout1"},
      {"a.b", "a_b"},
      {"--_-_-", ""},
      {"-_--_-x", "x"},
      {"a;b", "a_b"},
      {"../etc/passwd", "___etc_passwd"},
      {"..\\x", "___x"},
      {"tab\there", "tab_here"},
      {"Bahnh\xC3\xB6"
       "fe",
       "Bahnh\xC3\xB6"
       "fe"},
      {"bad\xFFutf", "bad\xEF\xBF\xBDutf"},
  };
  for (const auto& c : cases) EXPECT_EQ(LayoutIndex::CleanName(c.in), c.out) << c.in;
  // Cleaning a clean name changes nothing, so a name may be cleaned again at any stage.
  for (const auto& c : cases) EXPECT_EQ(LayoutIndex::CleanName(c.out), c.out) << "stable: " << c.out;
}

TEST(LayoutIndexNames, EntriesAndShownNames) {
  EXPECT_EQ(LayoutIndex::EntryName(3, "my_layout1"), "3-_-my_layout1.layout");
  EXPECT_EQ(LayoutIndex::IndexFileName(-1), "-1.layouts");
  EXPECT_EQ(LayoutIndex::MakeNameString("3-_-my_layout1.layout"), "my_layout1");
  // A text without the separator has no name part and gives an empty string.
  EXPECT_EQ(LayoutIndex::MakeNameString("no separator"), "");
  // The order given is the order kept: "b" stays before "a" on the way out and back.
  EXPECT_EQ(LayoutIndex::IndexText({"b", "a"}, 3), "3-_-b.layout;3-_-a.layout;");
  EXPECT_EQ(LayoutIndex::Names("3-_-b.layout;3-_-a.layout;", 3), (std::vector<std::string>{"b", "a"}));
}

TEST(LayoutIndexNames, DamagedIndexPiecesAreSkipped) {
  // Besides the empty piece and the one without a separator, these are dropped: a foreign number
  // (4), a name that is not clean (../up), an empty name and a name holding the separator.
  // "3-_-x;y.layout" falls apart at its ';' into one piece without the ending and one without the
  // separator.
  const std::string index =
      "3-_-good.layout;;garbage;4-_-other.layout;3-_-../up.layout;3-_-x;y.layout;3-_-.layout;"
      "3-_-a-_-b.layout;3-_-\xC3\xB6.layout;";
  EXPECT_EQ(LayoutIndex::Names(index, 3), (std::vector<std::string>{"good", "\xC3\xB6"}));
  EXPECT_TRUE(LayoutIndex::Names("", 3).empty());
}

}  // namespace
}  // namespace plovik
