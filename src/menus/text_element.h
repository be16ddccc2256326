#pragma once
// One row of split-flap letters.

#include "engine/core/object.h"

#include <string>
#include <vector>

namespace plovik {

class FSLetter;

class TextElement : public eng::Component {
 public:
  enum class Align { left, right, center };

  std::string elementName = "unnamed";
  Align alignment = Align::center;
  /// Left to right; set by the scene.
  std::vector<eng::Ref<FSLetter>> letters;
  /// The text last set, upper-cased.
  std::string content;

  void SetContent(const std::string& c);
  /// With ini the letters show their characters at once, without flipping.
  void SetContent(const std::string& c, bool ini);
  /// True while any letter is not steady.
  bool IsChanging() const;

 private:
  static std::vector<char16_t> Characters_(const std::string& utf8);
};

}  // namespace plovik
