/*
 * Stores phrases and translations in the order added and finds both by linear search on exact
 * names; Translate chains the two lookups.
 */
#include "shell/localization.h"

namespace plovik {

std::size_t Localization::Phrase::AddTranslation(std::string_view language) {
  for (std::size_t i = 0; i < translations.size(); ++i)
    if (translations[i].language == language) return i;
  // The text starts empty, for the caller to fill in through the returned index.
  translations.push_back({std::string(language), {}});
  return translations.size() - 1;
}

// Adding another phrase can move the vector's elements, so don't keep the returned reference
// across calls.
Localization::Phrase& Localization::AddPhrase(std::string_view name) {
  for (auto& p : phrases_)
    if (p.name == name) return p;
  phrases_.push_back({std::string(name), {}});
  return phrases_.back();
}

const Localization::Phrase* Localization::FindPhrase(std::string_view name) const {
  for (const auto& p : phrases_)
    if (p.name == name) return &p;
  return nullptr;
}

std::string Localization::Translate(std::string_view key) const {
  const Phrase* p = FindPhrase(key);
  if (!p) return {};
  for (const auto& t : p->translations)
    if (t.language == currentLanguage_) return t.text;
  return {};
}

}  // namespace plovik
