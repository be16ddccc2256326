#pragma once
// The main menu's row handlers, other buttons, back key, volume sliders and
// city names.

#include "engine/core/object.h"

#include <string>
#include <vector>

namespace eng {
class Slider;
}

namespace plovik {

class FlipScreen;

class MMUIEvents : public eng::Component {
 public:
  static eng::Ref<MMUIEvents> mm;

  eng::Ref<FlipScreen> fs;
  std::vector<std::string> capitals;
  /// Positions 0 to 8.
  eng::Ref<eng::Slider> effectSlider;
  eng::Ref<eng::Slider> musicSlider;
  /// The maker's website; empty opens nothing.
  std::string website;

  void mainTop();
  void mainUpper();
  void mainLower();
  void mainBottom();
  void sbTop();
  void sbUpper();
  void sbDown();
  void sbBottom();
  void MoreGames();
  void Facebook();
  void Rate();
  void qim();
  void Stats();
  void QuitHelper();
  void EffectVolumeChanged();
  void MusicVolumeChanged();
  void Back();

  /// The 29 city names, in board order.
  static std::vector<std::string> Capitals();

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void SetLanguage_(int id);
  void ToggleQuality_();
  void ShowSliders_(bool on);
  void OpenWebsite_();
};

}  // namespace plovik
