#pragma once
// The game's phrase book: phrases by name, one translation per language name,
// and a current language. Filled from the translation table by MajorTom.

#include "engine/core/object.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace plovik {

class Localization : public eng::Component {
 public:
  struct Translation {
    std::string language;
    std::string text;
  };
  struct Phrase {
    std::string name;
    std::vector<Translation> translations;  ///< in the order added
    /// Adds a translation for the language unless it has one; returns its index.
    std::size_t AddTranslation(std::string_view language);
  };

  /// The phrase of that name, made when missing.
  Phrase& AddPhrase(std::string_view name);
  const Phrase* FindPhrase(std::string_view name) const;
  std::size_t PhraseCount() const { return phrases_.size(); }
  void SetCurrentLanguage(std::string language) { currentLanguage_ = std::move(language); }
  const std::string& CurrentLanguage() const { return currentLanguage_; }
  /// The text of the key in the current language; empty when either is missing.
  std::string Translate(std::string_view key) const;

 private:
  std::vector<Phrase> phrases_;
  std::string currentLanguage_;
};

}  // namespace plovik
