#pragma once
// Builds the more-games list from the promoted games and blinks a marker
// while one of them is new.

#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/render/draw2d.h"

#include <vector>

namespace eng {
class RectTransform;
class Text;
}  // namespace eng

namespace plovik {

class MoreGamesWeb : public eng::Component {
 public:
  static eng::Ref<MoreGamesWeb> mgw;

  /// One entry: a MoreGameElement and a rectangle.
  eng::Template gameUiElement;
  eng::Ref<eng::RectTransform> parentGameContainer;
  eng::Ref<eng::Object> newGameHighlight;
  eng::TextureId defaultIcon = 0;
  eng::Ref<eng::Text> loading;
  std::vector<eng::Ref<eng::Object>> createdElements;
  bool newGame = false;
  float blinkTime = 0;

  void CreateUIElements();

  static constexpr int kNewDays = 31;
  static constexpr float kSpacing = 10;
  static constexpr float kBlinkOn = 1;
  static constexpr float kBlinkOff = 0.75f;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void NewGameCheck_();
};

}  // namespace plovik
