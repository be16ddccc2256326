/*
 * Checks a translation table held in memory and collects the keys that C++ source text asks for.
 * Table text is cut into lines and then fields; TableProblems passes each line that is not empty
 * to CheckLine, which appends its findings to one shared list and records keys in a map that lives
 * for the whole table. A faulty line does not stop the run, so one pass reports them all.
 * KeysAsked works apart from this, by regular expressions over raw source, and depends on how
 * calls are written.
 */
#include "text/table_check.h"

#include "engine/render/font.h"

#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <regex>

namespace texttest {
namespace {

constexpr std::size_t kFields = 6;  // the key and five languages
// Indexed by field number, so it must keep the order of the columns and have kFields entries.
constexpr const char* kLanguages[] = {"key", "English", "German", "Spanish", "Russian", "Portuguese"};

// Keeps empty pieces: "a;;b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result is never empty. The separator must not be empty, or the position would never advance.
std::vector<std::string> Split(std::string_view text, std::string_view by) {
  std::vector<std::string> out;
  for (std::size_t at = 0;;) {
    const std::size_t next = text.find(by, at);
    out.emplace_back(text.substr(at, next == std::string_view::npos ? std::string_view::npos : next - at));
    if (next == std::string_view::npos) return out;
    at = next + by.size();
  }
}

/// Lines of the table; the text after the last CR LF is kept so that a
/// missing final line end shows.
std::vector<std::string> Lines(std::string_view table) {
  std::vector<std::string> lines = Split(table, "\r\n");
  if (!lines.empty() && lines.back().empty()) lines.pop_back();
  return lines;
}

/// The placeholders a text carries, sorted: the money mark, the count mark
/// and numbered slots.
std::vector<std::string> Placeholders(const std::string& text) {
  static const std::regex mark(R"re(\$\$\$|\$NO|\{[0-9]+\})re");
  std::vector<std::string> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), mark); it != std::sregex_iterator(); ++it)
    out.push_back(it->str());
  // Sorting makes order irrelevant but keeps repeats: {1} {0} equals {0} {1}, while {0} {0} does
  // not.
  std::sort(out.begin(), out.end());
  return out;
}

std::string Joined(const std::vector<std::string>& list) {
  std::string out;
  for (const auto& s : list) out += (out.empty() ? "" : " ") + s;
  return out.empty() ? "none" : out;
}

void CheckLine(int number, const std::string& line, std::map<std::string, int>& seen,
               std::vector<std::string>& problems) {
  // Lines are cut at CR LF, so a CR or LF still inside one stands alone.
  if (line.find_first_of("\r\n") != std::string::npos) {
    problems.push_back(fmt::format("line {}: a line end that is not CR LF", number));
    return;
  }
  const std::vector<std::string> f = Split(line, ";");
  // Must return here, as the steps below index all six fields. There is no escaping: a semicolon
  // inside a text counts as a further field.
  if (f.size() != kFields) {
    problems.push_back(fmt::format("line {}: {} fields, not {}", number, f.size(), kFields));
    return;
  }
  // emplace leaves an existing entry alone, so a third use of a key still points to the first
  // line.
  if (auto [at, fresh] = seen.emplace(f[0], number); !fresh)
    problems.push_back(fmt::format("line {}: key \"{}\" again (first on line {})", number, f[0], at->second));
  for (std::size_t i = 0; i < kFields; ++i) {
    if (f[i].find_first_not_of(" \t") == std::string::npos)
      problems.push_back(fmt::format("line {} ({}): {} is empty", number, f[0], kLanguages[i]));
    // Bytes that cannot be decoded come back as U+FFFD; a text that really contains that character
    // is reported too.
    if (eng::DecodeUtf8(f[i]).find(U'\uFFFD') != std::u32string::npos)
      problems.push_back(fmt::format("line {} ({}): {} is not UTF-8", number, f[0], kLanguages[i]));
  }
  const std::vector<std::string> english = Placeholders(f[1]);
  for (std::size_t i = 2; i < kFields; ++i)
    if (Placeholders(f[i]) != english)
      problems.push_back(fmt::format("line {} ({}): {} has placeholders {}, English {}", number, f[0], kLanguages[i],
                                     Joined(Placeholders(f[i])), Joined(english)));
}

}  // namespace

// An empty table yields no problems, so callers must check for that themselves. A last line
// without its line end is reported and still checked like the others.
std::vector<std::string> TableProblems(std::string_view table) {
  std::vector<std::string> problems;
  if (!table.empty() && !table.ends_with("\r\n")) problems.push_back("the last line does not end in CR LF");
  std::map<std::string, int> seen;
  int number = 0;
  for (const std::string& line : Lines(table)) {
    ++number;
    if (line.empty())
      problems.push_back(fmt::format("line {}: empty", number));
    else
      CheckLine(number, line, seen, problems);
  }
  return problems;
}

std::vector<std::string> TableKeys(std::string_view table) {
  std::vector<std::string> keys;
  // The index is valid even for an empty line, which gives an empty key. Duplicates are kept.
  for (const std::string& line : Lines(table)) keys.push_back(Split(line, ";")[0]);
  return keys;
}

std::set<std::string> KeysAsked(std::string_view source) {
  // A lookup's argument (every literal in it, so both sides of a choice), the
  // first argument of a lookup with a fallback, a key handed to a keyed
  // widget, and the names the quality levels go by.
  static const std::regex lookup(R"re((?:\bGetText|\bTr|\bShowText|(?:^|[^.>\w])Text)\(([^;{}]*?)\)[;,. +)])re");
  static const std::regex word(R"re(\bWord\(\s*"([^"]+)\")re");
  // The key must be the literal right before a closing parenthesis. That skips the strings of a
  // nested Label or TextButton call, which a comma follows.
  static const std::regex keyed(R"re(\bKeyed\([^;]*?,\s*"([^"]+)"\))re");
  static const std::regex keyField(R"re(\.key\s*=\s*"([^"]+)\")re");
  static const std::regex keyedButton(R"re(\bKey(?:ed)?Button\(\s*[^,]+,\s*"[^"]*",\s*"([^"]+)\")re");
  static const std::regex qualityNames(R"re(QualityName\(int level\)\s*\{([^}]*)\})re");
  static const std::regex literal(R"re("([^"\\]+)")re");
  const std::string text(source);
  std::set<std::string> keys;
  auto literals = [&](const std::string& part) {
    for (auto it = std::sregex_iterator(part.begin(), part.end(), literal); it != std::sregex_iterator(); ++it)
      keys.insert((*it)[1].str());
  };
  // These two capture a stretch of code and need a second search for its literals; the four
  // patterns below capture the key itself.
  for (const std::regex* r : {&lookup, &qualityNames})
    for (auto it = std::sregex_iterator(text.begin(), text.end(), *r); it != std::sregex_iterator(); ++it)
      literals((*it)[1].str());
  for (const std::regex* r : {&word, &keyed, &keyField, &keyedButton})
    for (auto it = std::sregex_iterator(text.begin(), text.end(), *r); it != std::sregex_iterator(); ++it)
      keys.insert((*it)[1].str());
  return keys;
}

}  // namespace texttest
