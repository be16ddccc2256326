#pragma once
// One split-flap letter of the main-menu board.

#include "engine/core/object.h"

#include <string>

namespace eng {
class TextMesh;
}

namespace plovik {

class FSLetter : public eng::Component {
 public:
  char16_t goalChar = u' ';
  char16_t currentChar = u' ';
  /// The letter's text, on a child object.
  eng::Ref<eng::TextMesh> tm;
  /// Scaled seconds since the last flip step.
  float letterChangeDelay = 0;
  /// The flap sequence: blank, A-Z, 0-9, "-", ".", ":".
  std::u16string localAlphabet;
  /// Position of currentChar in the sequence, -1 before the first.
  int currentCharID = -1;
  float randomStartDelay = 0;
  /// Smoothed seconds since the last Set.
  float currentStartDelay = 0;
  bool steady = true;

  static constexpr float kStepTime = 0.02f;
  /// Degrees per second of scaled time while flipping.
  static constexpr float kSpin = 3600;

  void Set(char16_t v);
  /// With instant only the shown text becomes v; the flip state stays.
  void Set(char16_t v, bool instant);

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void ShowChar(char16_t c);
  void TakeText();
};

}  // namespace plovik
