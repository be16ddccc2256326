#pragma once
// The statistics panel of the main menu: the lifetime counters, the share of
// the game completed and the average best star rating.

#include "engine/core/object.h"
#include "engine/ui/graphic.h"

#include <vector>

namespace eng {
class Text;
}

namespace plovik {

class CGMenu;

class StatisticsPanel : public eng::Component {
 public:
  static eng::Ref<StatisticsPanel> sp;

  eng::Ref<CGMenu> cgm;
  eng::Ref<eng::Text> comp;
  eng::Ref<eng::Text> time;
  eng::Ref<eng::Text> trains;
  eng::Ref<eng::Text> crashes;
  eng::Ref<eng::Text> pgrs;
  eng::Ref<eng::Text> length;
  eng::Ref<eng::Text> rating;
  /// The star row.
  std::vector<eng::Ref<eng::Image>> stars;
  /// A lit star.
  eng::Sprite starOn;
  /// The panel takes input.
  bool showing = false;

  void Show();
  void Hide();
  /// Mean best stars of the unbroken run of rated levels from level 1; 0 when level 1 has none.
  float CalcAvgRating() const;

  /// Board entries that make the whole game.
  static constexpr int kEntries = 26;

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
