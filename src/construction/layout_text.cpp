/*
 * Turns a track into record text and back, and a list of layout names into index text and back.
 * Reading works by nested splits: "|" between records, the first "_" after the tag, ";" between
 * fields, "," between vector components, with ParseNumber deciding at the bottom whether a number
 * stands. A failure there travels up as an empty optional until Parse drops the whole text.
 * Writing mirrors this: each writer returns one record ending in "|", so records can simply be
 * joined. No state is kept between calls.
 */
#include "construction/layout_text.h"

#include "engine/storage/files.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace plovik {
namespace {

constexpr int kSignificantDigits = 7;

// Empty pieces are kept, so n separators give n + 1 pieces and an empty text gives one empty
// piece; the field counts checked by the callers rely on this. The pieces are views into s and are
// valid only as long as its characters are.
std::vector<std::string_view> Split(std::string_view s, char sep) {
  std::vector<std::string_view> out;
  std::size_t start = 0;
  for (;;) {
    std::size_t at = s.find(sep, start);
    if (at == std::string_view::npos) {
      out.push_back(s.substr(start));
      return out;
    }
    out.push_back(s.substr(start, at - start));
    start = at + 1;
  }
}

// "1,2," does split into three parts, but the empty last one is refused by ParseNumber.
std::optional<glm::vec3> ParseVector(std::string_view s) {
  auto parts = Split(s, ',');
  if (parts.size() != 3) return std::nullopt;
  glm::vec3 v;
  for (int i = 0; i < 3; ++i) {
    auto n = LayoutText::ParseNumber(parts[i]);
    if (!n) return std::nullopt;
    v[i] = *n;
  }
  return v;
}

std::string Vector(glm::vec3 v) {
  return LayoutText::FormatNumber(v.x) + "," + LayoutText::FormatNumber(v.y) + "," + LayoutText::FormatNumber(v.z);
}

std::string StripTrailingZeros(std::string s) {
  // Without a decimal point the zeros belong to the value: "1200" must not become "12".
  if (s.find('.') == std::string::npos) return s;
  while (s.back() == '0') s.pop_back();
  if (s.back() == '.') s.pop_back();
  return s;
}

// Parses one record body by tag; false when it is damaged.
bool ParseBody(LayoutText::Tag tag, std::string_view body, LayoutText::Record& r) {
  r.tag = tag;
  switch (tag) {
    case LayoutText::Tag::M: {
      auto n = LayoutText::ParseNumber(body);
      if (!n) return false;
      r.money = *n;
      return true;
    }
    case LayoutText::Tag::RP: {
      auto fields = Split(body, ';');
      if (fields.size() != 3) return false;
      auto pos = ParseVector(fields[0]);
      auto euler = ParseVector(fields[1]);
      if (!pos || !euler) return false;
      if (fields[2] != "True" && fields[2] != "False") return false;
      r.a = *pos;
      r.b = *euler;
      r.flag = fields[2] == "True";
      return true;
    }
    case LayoutText::Tag::CON: {
      auto fields = Split(body, ';');
      if (fields.size() != 2) return false;
      auto from = ParseVector(fields[0]);
      auto to = ParseVector(fields[1]);
      if (!from || !to) return false;
      r.a = *from;
      r.b = *to;
      return true;
    }
    case LayoutText::Tag::SL: {
      auto pos = ParseVector(body);
      if (!pos) return false;
      r.a = *pos;
      return true;
    }
  }
  return false;
}

std::optional<LayoutText::Tag> TagOf(std::string_view tag) {
  if (tag == "M") return LayoutText::Tag::M;
  if (tag == "RP") return LayoutText::Tag::RP;
  if (tag == "CON") return LayoutText::Tag::CON;
  if (tag == "SL") return LayoutText::Tag::SL;
  return std::nullopt;
}

}  // namespace

std::optional<LayoutText> LayoutText::Parse(std::string_view text) {
  LayoutText out;
  for (std::string_view piece : Split(text, '|')) {
    std::size_t underscore = piece.find('_');
    auto tag = TagOf(piece.substr(0, underscore));
    if (!tag) continue;  // other tags, and the empty piece after the last "|"
    // Without an underscore, substr above yielded the whole piece, so a bare "RP" is a known tag
    // with no body and counts as damaged.
    if (underscore == std::string_view::npos) return std::nullopt;
    Record r;
    if (!ParseBody(*tag, piece.substr(underscore + 1), r)) return std::nullopt;
    out.records.push_back(r);
  }
  return out;
}

std::string LayoutText::MoneyRecord(float money) { return "M_" + FormatNumber(money) + "|"; }

std::string LayoutText::RailPointRecord(glm::vec3 position, glm::vec3 euler, bool bufferStop) {
  return "RP_" + Vector(Rounded(position)) + ";" + Vector(Rounded(euler)) + ";" + (bufferStop ? "True" : "False") + "|";
}

// Ends are rounded exactly as RailPointRecord rounds positions, so a connection end and a rail
// point at the same place are written with the same numbers.
std::string LayoutText::ConnectionRecord(glm::vec3 from, glm::vec3 to) {
  return "CON_" + Vector(Rounded(from)) + ";" + Vector(Rounded(to)) + "|";
}

std::string LayoutText::SignalRecord(glm::vec3 position) { return "SL_" + Vector(Rounded(position)) + "|"; }

std::string LayoutText::FormatNumber(float v) {
  // ParseNumber accepts no "inf" or "nan", so writing one would make Parse refuse the entire
  // layout.
  if (!std::isfinite(v)) return "0";
  if (v == 0) return "0";  // no "-0"
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*g", kSignificantDigits, static_cast<double>(v));
  std::string s = buf;
  // "%g" switches to an exponent below 0.0001 and, with 7 digits, from 10000000 on.
  if (s.find('e') == std::string::npos) return s;
  // Large or tiny values: the same 7 digits written out without an exponent,
  // so that any reader of plain decimals gets them back.
  int exponent = static_cast<int>(std::floor(std::log10(std::fabs(static_cast<double>(v)))));
  double rounded = std::strtod(buf, nullptr);
  // 12345678 was printed as "1.234568e+07", has exponent 7, gets 0 decimals and comes out as
  // "12345680". 0.00001234 has exponent -5, gets 6 + 5 = 11 decimals, "0.00001234000", and is then
  // stripped to "0.00001234".
  int decimals = exponent >= 0 ? 0 : kSignificantDigits - 1 - exponent;
  std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
  return StripTrailingZeros(buf);
}

// Scans the grammar by hand first, because strtod alone would also take leading blanks, hex, "inf"
// and "nan", and would ignore trailing text. "5." and ".5" pass; "." and "1e" do not.
std::optional<float> LayoutText::ParseNumber(std::string_view s) {
  std::size_t i = 0;
  auto digits = [&] {
    std::size_t from = i;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    return i - from;
  };
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
  std::size_t mantissa = digits();
  if (i < s.size() && s[i] == '.') {
    ++i;
    mantissa += digits();
  }
  if (mantissa == 0) return std::nullopt;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    if (digits() == 0) return std::nullopt;
  }
  if (i != s.size()) return std::nullopt;
  // strtod reads "." as the decimal point only in the C locale, which the game
  // never changes; the text above is already known to be a plain number.
  std::string copy(s);
  double d = std::strtod(copy.c_str(), nullptr);
  float f = static_cast<float>(d);
  // Well-formed text can still be too large: "1e400" becomes infinity in strtod.
  if (!std::isfinite(f)) return std::nullopt;
  return f;
}

glm::vec3 LayoutText::Rounded(glm::vec3 v) {
  for (int i = 0; i < 3; ++i) {
    float tenfold = v[i] * 10.0f;
    // With the default rounding mode 0.25 becomes 2.5, then 2, then 0.2, while 0.75 becomes 7.5,
    // then 8, then 0.8.
    v[i] = std::nearbyint(tenfold) / 10.0f;
  }
  return v;
}

std::string LayoutText::RemoveBlanks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') out.push_back(c);
  return out;
}

}  // namespace plovik

namespace plovik {

// Characters are replaced before "-_-" is removed, since a replacement can create one: "-/-" turns
// into "-_-" and then into an empty name, which Names would skip. Bytes from 0x80 up stay as they
// are, which keeps multi-byte characters whole.
std::string LayoutIndex::CleanName(std::string_view name) {
  std::string s = eng::SanitizeUtf8(name);
  for (char& c : s) {
    auto u = static_cast<unsigned char>(c);
    if (c == '.' || c == ';' || c == '/' || c == '\\' || u < 0x20 || u == 0x7f) c = '_';
  }
  // One pass can leave a new "-_-" behind ("--_-_-"): repeat until none is left.
  for (std::size_t at; (at = s.find("-_-")) != std::string::npos;) s.erase(at, 3);
  return s;
}

std::string LayoutIndex::IndexFileName(int level) { return std::to_string(level) + ".layouts"; }

// Expects a name already passed through CleanName; a ";" in it would cut the entry in two when the
// index is read.
std::string LayoutIndex::EntryName(int level, std::string_view name) {
  return std::to_string(level) + "-_-" + std::string(name) + ".layout";
}

std::string LayoutIndex::MakeNameString(std::string_view entry) {
  std::size_t at = entry.find("-_-");
  if (at == std::string_view::npos) return {};
  std::string_view rest = entry.substr(at + 3);
  return std::string(rest.substr(0, rest.find('.')));
}

std::vector<std::string> LayoutIndex::Names(std::string_view indexText, int level) {
  std::vector<std::string> out;
  for (std::string_view piece : Split(indexText, ';')) {
    if (piece.empty()) continue;
    std::string name = MakeNameString(piece);
    // Rebuilding the entry and comparing it catches a wrong level or ending: for level 1,
    // "2-_-Loop.layout" yields "Loop", which rebuilds to "1-_-Loop.layout" and is left out.
    // Duplicates are kept.
    if (name.empty() || CleanName(name) != name || EntryName(level, name) != piece) continue;
    out.push_back(std::move(name));
  }
  return out;
}

std::string LayoutIndex::IndexText(const std::vector<std::string>& names, int level) {
  std::string out;
  for (const auto& n : names) out += EntryName(level, n) + ";";
  return out;
}

}  // namespace plovik
