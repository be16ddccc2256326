#pragma once
// The text form of a player's track: records "M_", "RP_", "CON_" and "SL_",
// each followed by "|". Reading is all or nothing: a text with one damaged
// record is refused as a whole, so nothing is torn down for it.

#include <glm/glm.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plovik {

struct LayoutText {
  enum class Tag { M, RP, CON, SL };

  /// One parsed record. RP: a = position, b = Euler angles (degrees), flag =
  /// buffer stop. CON: a = start point, b = end point. SL: a = position.
  /// M: money.
  struct Record {
    Tag tag = Tag::M;
    glm::vec3 a{0.0f};
    glm::vec3 b{0.0f};
    bool flag = false;
    float money = 0;
  };

  /// The known records in text order; unknown tags and empty pieces are left out.
  std::vector<Record> records;

  /// Nothing when any known record is damaged (missing fields, a number that
  /// is not a finite decimal, a flag other than "True"/"False").
  static std::optional<LayoutText> Parse(std::string_view text);

  static std::string MoneyRecord(float money);
  static std::string RailPointRecord(glm::vec3 position, glm::vec3 euler, bool bufferStop);
  static std::string ConnectionRecord(glm::vec3 from, glm::vec3 to);
  static std::string SignalRecord(glm::vec3 position);

  /// At most 7 significant digits, "." as decimal point, no exponent.
  static std::string FormatNumber(float v);
  /// Optional sign, digits, optional "." and fraction, optional exponent;
  /// nothing unless the result is a finite 32-bit float.
  static std::optional<float> ParseNumber(std::string_view s);
  /// Each component to 0.1, halves to even.
  static glm::vec3 Rounded(glm::vec3 v);
  /// The text without blanks (built-in layouts are written with none).
  static std::string RemoveBlanks(std::string_view text);
};

/// Names of the player's saved layouts of one level: the index file lists
/// entries L + "-_-" + name + ".layout", each followed by ";", newest first,
/// and each entry is also the name of its layout file.
struct LayoutIndex {
  /// A name as stored: ".", ";", slashes and control characters become "_",
  /// invalid UTF-8 is replaced, and "-_-" is removed until none is left.
  static std::string CleanName(std::string_view name);
  static std::string IndexFileName(int level);
  static std::string EntryName(int level, std::string_view name);
  /// The shown name of an entry: after the first "-_-", up to the next ".";
  /// empty when the entry has no "-_-".
  static std::string MakeNameString(std::string_view entry);
  /// The shown names of an index text, in order. Pieces that are empty, of
  /// another level, or whose name is not a clean name are left out.
  static std::vector<std::string> Names(std::string_view indexText, int level);
  static std::string IndexText(const std::vector<std::string>& names, int level);
};

}  // namespace plovik
