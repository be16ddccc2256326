#pragma once
// Culture-aware numbers and dates. Dates are local wall-clock times with no
// zone attached; they are formatted and read back exactly as given.

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

using DateTime = std::chrono::local_seconds;

DateTime MakeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

/// A culture name such as "de-DE" or "en-US".
class Culture {
 public:
  explicit Culture(std::string name) : name_(std::move(name)) {}
  static Culture EnUs() { return Culture("en-US"); }
  static Culture DeDe() { return Culture("de-DE"); }
  /// From LC_ALL, else LANG ("de_DE.UTF-8" reads as "de-DE"); "C", "POSIX"
  /// or nothing gives "en-US".
  static Culture FromEnvironment();
  const std::string& Name() const { return name_; }
  bool operator==(const Culture&) const = default;

 private:
  std::string name_;
};

/// Formats with a pattern of '0' (a digit always shown), '#' (a digit shown
/// when needed), ',' between digits (group thousands) and '.' (the culture's
/// decimal point): "0,0" gives "12,500" in en-US and "12.500" in de-DE, "0.00"
/// gives two decimals. Halves round away from zero.
std::string FormatNumber(double value, const Culture& culture, std::string_view pattern);

/// The culture's default short date with its full time, e.g. "1/31/2024,
/// 5:04:03 PM" or "31.01.2024, 17:04:03"; the year always has four digits.
std::string FormatDateTime(DateTime time, const Culture& culture);
/// Reads text written by FormatDateTime in the same culture, a date without a
/// time, or a day.month.year date such as "01.01.1999".
std::optional<DateTime> ParseDateTime(std::string_view text, const Culture& culture);
DateTime ParseDateTimeOr(std::string_view text, const Culture& culture, DateTime fallback);
/// The culture's short time, e.g. "5:04 PM" or "17:04".
std::string FormatShortTime(DateTime time, const Culture& culture);

}  // namespace eng
