#pragma once
// Host talk: done when the last text is closed.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class TWC_AmbientText : public TWinCondition {
 public:
  /// Camera scale to zoom to; 0 or less keeps the zoom.
  float zoomVal = -1;
  /// Move the camera to this object.
  bool changeView = true;
  /// Shown one after another.
  std::vector<std::string> textId;

  void GentCallback();
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
};

}  // namespace plovik
