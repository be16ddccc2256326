#pragma once
// Select the rail point nearest a marker.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
class Image;

}  // namespace eng

namespace plovik {

class RailPoint;

class TWC_SelectRP : public TWinCondition {
 public:
  /// Marker of the rail point, shown once the text has ended.
  eng::Ref<eng::Object> startArea;
  std::vector<std::string> textIDs;

  void TextComplete();
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  int animState = -1;
  eng::Ref<RailPoint> rp;
  bool textClosed = false;
};

}  // namespace plovik
