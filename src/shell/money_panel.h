#pragma once
// The money display of a level: a counter stepping towards the balance, a
// bar towards the level's best money, colour and dollar-sign feedback, and
// the x2 mark of double income.

#include "engine/core/object.h"

#include <glm/vec4.hpp>

#include <string>

namespace eng {
class Image;
class RectTransform;
class Text;
}  // namespace eng

namespace plovik {

class UIBlink;

class MoneyPanel : public eng::Component {
 public:
  static eng::Ref<MoneyPanel> mp;

  /// The colour the text moves to.
  glm::vec4 goalColor{1.0f};
  glm::vec4 baseColor{1.0f};
  eng::Ref<eng::Text> t;
  eng::Ref<eng::Image> progressFill;
  eng::Ref<eng::Image> starFlare;
  eng::Ref<eng::Image> dollarSign;
  /// The goal mark on the bar.
  eng::Ref<eng::Image> newStarImg;
  /// Whole dollars shown last frame.
  int prevMoney = 0;
  /// The amount of a full bar.
  int goalMoney = 0;
  /// The level's goal.
  int starMoney = 0;
  /// The x2 mark.
  eng::Ref<UIBlink> timesTwo;
  float sortDelay = -2;
  eng::Ref<eng::RectTransform> rt;

  /// Shows the whole-dollar balance, grouped in the device's culture.
  void SetStatic();
  /// Moves the panel last among its siblings so it draws on top.
  void OptimizeBatching();

  /// Width of the bar in canvas units.
  static constexpr float kBarWidth = 300;
  /// The display's own form: German grouping, at least two digits.
  static std::string FormatBalance(float displayMoney);

 protected:
  void OnCreate() override;
  void OnEnabled() override;
  void Tick() override;

 private:
  void ShowChange(int d);
  void ShowPending();
  void EaseColour(float dt);
  /// The price preview replaced the balance on the last frame.
  bool pendingShown_ = false;
};

}  // namespace plovik
