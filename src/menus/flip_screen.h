#pragma once
// The main menu's split-flap board: rows, page state, opening, idle city
// names and the flap sound.

#include "engine/core/object.h"

#include <string>
#include <vector>

namespace eng {
class AudioSource;
}

namespace plovik {

class TextElement;

class FlipScreen : public eng::Component {
 public:
  enum class MenuState { std, exit, settings, qim, loading, s_sound, s_graphics, s_language_1, s_language_2 };

  /// Every row below the board, in hierarchy order, found at creation.
  std::vector<eng::Ref<TextElement>> textElements;
  bool startEventfired = false;
  MenuState menuState = MenuState::std;
  /// Smoothed seconds since creation.
  float startDelay = 0;
  /// Smoothed seconds to the next idle-city check, counted down.
  float elementCityCheckDelay = 0;
  /// Smoothed seconds the idle city stays, counted down.
  float elementCityShowDelay = 0;
  /// Row showing an idle city, -1 for none.
  int currentlyShowingID = -1;
  /// The looping flap sound, on this object.
  eng::Ref<eng::AudioSource> aSource;

  static constexpr float kOpeningStart = 2;
  /// Opening steps per second.
  static constexpr float kOpeningRate = 5;

  void SetMenuState(int ms);
  void SetElementContent(const std::string& elementName, const std::string& content);

  /// Day of month and month number, no leading zeros ("7.3.").
  static std::string DateText();
  /// The device culture's short time.
  static std::string TimeText();

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void OpeningStep(int k);
  void RunOpening();
  void IdleCities();
  void FlapSound();
  static std::string Tr(const char* key);
};

}  // namespace plovik
