#pragma once
// Checks of the translation table that need no drawing: its shape, its
// placeholders and the keys the code asks for.

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace texttest {

/// One line per fault in a table (key;EN;DE;ES;RU;PT lines ending CR LF).
std::vector<std::string> TableProblems(std::string_view table);
/// The keys of a table, in order.
std::vector<std::string> TableKeys(std::string_view table);
/// The translation keys a source file asks for by name.
std::set<std::string> KeysAsked(std::string_view source);

}  // namespace texttest
