#pragma once
// One button of the level list on the board: its name is its number ("0" the
// tutorials, k level k), with three star icons and a highlight.

#include "engine/core/object.h"

#include <vector>

namespace eng {
class Image;
}

namespace plovik {

class LS_Button_Star : public eng::Component {
 public:
  /// The three star icons.
  std::vector<eng::Ref<eng::Image>> stars;
  /// Its own image, the highlight.
  eng::Ref<eng::Image> rect;
  /// Shown on the note while its entry is locked; may be empty.
  eng::Ref<eng::Object> lockMark;

  void ShowLevel();

 protected:
  void OnCreate() override;
};

}  // namespace plovik
