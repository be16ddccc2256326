#pragma once
// Small text helpers.

#include <string>
#include <string_view>

namespace eng {

/// Replaces every occurrence of from (not empty) with to, left to right.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to);

}  // namespace eng
