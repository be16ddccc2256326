/*
 * Builds the replaced text in one forward pass and moves it back into the argument.
 */
#include "engine/core/strings.h"

namespace eng {

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // An empty from would match at every step without advancing start.
  if (from.empty()) return;
  std::string out;
  out.reserve(text.size());
  std::size_t start = 0;
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, start)) {
    out.append(text, start, at - start);
    out.append(to);
    start = at + from.size();
  }
  out.append(text, start, std::string::npos);
  text = std::move(out);
}

}  // namespace eng
