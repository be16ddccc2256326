/*
 * Turns numbers and wall-clock times into text for a named culture and reads dates back, with ICU
 * supplying the locale data. A Culture carries only a name, which LocaleOf resolves at each use.
 * Date patterns come from ICU and pass through WithFullYear; FormatDateTime and ParseDateTime
 * share them, so written text is read back with the pattern that produced it. Number formatters
 * are cached per thread, while date formats are built anew for each call.
 */
#include "engine/storage/culture.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/numberformatter.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace eng {
namespace {

constexpr double kMsPerSecond = 1000.0;
constexpr std::size_t kKeptFormatters = 8;

// A name that ICU rejects as a language tag falls back to US English, so callers get a usable
// locale without checking.
icu::Locale LocaleOf(const Culture& culture) {
  UErrorCode status = U_ZERO_ERROR;
  icu::Locale locale = icu::Locale::forLanguageTag(culture.Name(), status);
  return U_FAILURE(status) || locale.isBogus() ? icu::Locale::getUS() : locale;
}

std::string ToUtf8(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
}

// UDate is a double counting milliseconds since 1970. The wall-clock time is passed as if it were
// GMT, matching the zone set in MakeFormat: one minute past the epoch counts 60 seconds and
// becomes 60000.0.
UDate ToUDate(DateTime time) { return static_cast<double>(time.time_since_epoch().count()) * kMsPerSecond; }

DateTime FromUDate(UDate date) {
  auto seconds = static_cast<std::int64_t>(date / kMsPerSecond);
  return DateTime(std::chrono::seconds(seconds));
}

// Short dates often carry a two-digit year, which cannot be read back safely.
icu::UnicodeString WithFullYear(icu::UnicodeString pattern) {
  for (int32_t i = 0; i < pattern.length(); ++i) {
    if (pattern[i] != u'y') continue;
    int32_t run = 1;
    while (i + run < pattern.length() && pattern[i + run] == u'y') ++run;
    // ICU reads "yy" as a two-digit year and a single "y" as the year in full, so "dd.MM.yy"
    // becomes "dd.MM.y" and 2024 prints as 2024. Runs of other lengths stay as they are.
    if (run == 2) pattern.replace(i, 2, u"y");
    i += run - 1;
  }
  return pattern;
}

std::unique_ptr<icu::SimpleDateFormat> MakeFormat(const icu::UnicodeString& pattern, const icu::Locale& locale) {
  UErrorCode status = U_ZERO_ERROR;
  auto format = std::make_unique<icu::SimpleDateFormat>(pattern, locale, status);
  if (U_FAILURE(status)) return nullptr;
  // The format takes ownership of the zone. GMT has no daylight saving and matches ToUDate and
  // FromUDate; with the machine's own zone the printed hour would shift.
  format->adoptTimeZone(icu::TimeZone::createTimeZone("Etc/GMT"));
  format->setLenient(true);
  return format;
}

// Takes ownership of format and deletes it, so callers can pass a factory result straight in. A
// null pointer, or a format of another class, gives an empty pattern.
icu::UnicodeString PatternOf(icu::DateFormat* format) {
  icu::UnicodeString pattern;
  if (auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format)) simple->toPattern(pattern);
  delete format;
  return pattern;
}

icu::UnicodeString DateTimePattern(const icu::Locale& locale) {
  return WithFullYear(
      PatternOf(icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, locale)));
}

icu::UnicodeString DatePattern(const icu::Locale& locale) {
  return WithFullYear(PatternOf(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale)));
}

std::string Format(DateTime time, const icu::UnicodeString& pattern, const icu::Locale& locale) {
  auto format = MakeFormat(pattern, locale);
  if (!format) return {};
  icu::UnicodeString out;
  format->format(ToUDate(time), out);
  return ToUtf8(out);
}

// The whole text must be consumed, trailing blanks aside.
std::optional<DateTime> ParseWith(const icu::UnicodeString& text, const icu::UnicodeString& pattern,
                                  const icu::Locale& locale) {
  auto format = MakeFormat(pattern, locale);
  if (!format) return std::nullopt;
  icu::ParsePosition pos(0);
  UDate date = format->parse(text, pos);
  // Failure shows in the position and not in the returned date: the error index leaves -1, or the
  // index never moves from 0.
  if (pos.getErrorIndex() >= 0 || pos.getIndex() == 0) return std::nullopt;
  // Without this check a date-only pattern would accept "31.01.2024, 17:04:03" and silently lose
  // the time.
  if (!icu::UnicodeString(text, pos.getIndex()).trim().isEmpty()) return std::nullopt;
  return FromUDate(date);
}

struct NumberPattern {
  int minInteger = 1;
  int minFraction = 0;
  int maxFraction = 0;
  bool grouping = false;
};

// Counts the digits on each side of the point. maxFraction counts both '0' and '#', so it is never
// below minFraction. "0,0" gives minInteger 2 with grouping; "0.0#" gives minInteger 1,
// minFraction 1 and maxFraction 2.
NumberPattern ReadPattern(std::string_view pattern) {
  NumberPattern p{0, 0, 0, false};
  bool fraction = false;
  for (char c : pattern) {
    if (c == '.') fraction = true;
    if (c == ',' && !fraction) p.grouping = true;
    if (c == '0') ++(fraction ? p.minFraction : p.minInteger);
    if (c == '0' || c == '#') p.maxFraction += fraction ? 1 : 0;
  }
  return p;
}

}  // namespace

// The time parts are added as durations, so hour 24 gives the next midnight. A day past the end of
// its month carries over in the same way: 30 February 2023 becomes 2 March 2023.
DateTime MakeDateTime(int year, int month, int day, int hour, int minute, int second) {
  using namespace std::chrono;
  auto date = local_days(std::chrono::year(year) / std::chrono::month(month) / std::chrono::day(day));
  return date + hours(hour) + minutes(minute) + seconds(second);
}

Culture Culture::FromEnvironment() {
  for (const char* var : {"LC_ALL", "LANG"}) {
    const char* value = std::getenv(var);
    if (!value || !*value) continue;
    std::string name(value);
    // Cuts off the encoding and modifier, so "C.UTF-8" becomes "C" and is caught by the next test.
    name = name.substr(0, name.find_first_of(".@"));
    // Leaving the loop, not moving on, lets an LC_ALL of "C" override whatever LANG says.
    if (name == "C" || name == "POSIX") break;
    for (char& c : name)
      if (c == '_') c = '-';
    return Culture(name);
  }
  return EnUs();
}

std::string FormatNumber(double value, const Culture& culture, std::string_view pattern) {
  using namespace icu::number;
  // Setting up a formatter costs far more than formatting with it (a count
  // shown on screen is formatted every few frames): the last few are kept.
  struct Kept {
    std::string culture;
    std::string pattern;
    LocalizedNumberFormatter formatter;
  };
  // One list per thread, so no lock is needed.
  thread_local std::vector<Kept> kept;
  auto found = std::find_if(kept.begin(), kept.end(),
                            [&](const Kept& k) { return k.culture == culture.Name() && k.pattern == pattern; });
  if (found == kept.end()) {
    NumberPattern p = ReadPattern(pattern);
    // Evicts the entry built first, not the one used least recently: a ninth pair of culture and
    // pattern drops the first.
    if (kept.size() >= kKeptFormatters) kept.erase(kept.begin());
    kept.push_back({culture.Name(), std::string(pattern),
                    NumberFormatter::withLocale(LocaleOf(culture))
                        .grouping(p.grouping ? UNUM_GROUPING_ON_ALIGNED : UNUM_GROUPING_OFF)
                        .integerWidth(IntegerWidth::zeroFillTo(p.minInteger))
                        .precision(Precision::minMaxFraction(p.minFraction, p.maxFraction))
                        .roundingMode(UNUM_ROUND_HALFUP)});
    // The erase and push_back above invalidate iterators, so the new entry is looked up again.
    found = kept.end() - 1;
  }
  UErrorCode status = U_ZERO_ERROR;
  auto result = found->formatter.formatDouble(value, status);
  if (U_FAILURE(status)) return {};
  return ToUtf8(result.toString(status));
}

std::string FormatDateTime(DateTime time, const Culture& culture) {
  icu::Locale locale = LocaleOf(culture);
  return Format(time, DateTimePattern(locale), locale);
}

std::optional<DateTime> ParseDateTime(std::string_view text, const Culture& culture) {
  icu::Locale locale = LocaleOf(culture);
  icu::UnicodeString input =
      icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
  input.trim();
  // Order matters: the culture's own forms are tried first, and the fixed day-first forms get only
  // text that those refuse.
  const icu::UnicodeString patterns[] = {DateTimePattern(locale), DatePattern(locale), u"d.M.y H:mm:ss", u"d.M.y"};
  for (const auto& pattern : patterns)
    if (auto parsed = ParseWith(input, pattern, locale)) return parsed;
  return std::nullopt;
}

DateTime ParseDateTimeOr(std::string_view text, const Culture& culture, DateTime fallback) {
  return ParseDateTime(text, culture).value_or(fallback);
}

// A short time holds no year, so its pattern is used without WithFullYear.
std::string FormatShortTime(DateTime time, const Culture& culture) {
  icu::Locale locale = LocaleOf(culture);
  return Format(time, PatternOf(icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, locale)), locale);
}

}  // namespace eng
