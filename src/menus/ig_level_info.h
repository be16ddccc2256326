#pragma once
// Fills the host's speech bubble at a level's start with the goal money or the
// best money, counts it up, then hands over to the host screen.

#include "engine/core/object.h"

#include <string>

namespace eng {
class CanvasGroup;
class Text;
}  // namespace eng

namespace plovik {

class IGLevelInfo : public eng::Component {
 public:
  eng::Ref<eng::CanvasGroup> bubble;
  eng::Ref<eng::Text> sm;
  int current = 0;
  /// Unscaled seconds since the bubble became visible.
  float delay = 0;
  /// Smoothed seconds since the number reached its target.
  float finalDelay = 0;
  int prevHS = -1;

  /// Dollars per smoothed second while counting.
  static constexpr float kCountRate = 200000;

  /// 1234 -> "1.234$", 123456 -> "123.456$"; other lengths unseparated.
  static std::string FormatMoney(int v);

 protected:
  void Tick() override;

 private:
  void Fill_(const std::string& number);
};

}  // namespace plovik
