#pragma once
// The build toolbar's toggle of forced signal placement.

#include "engine/core/object.h"

#include <memory>

namespace eng {
class Image;
struct Sprite;
}  // namespace eng

namespace plovik {

class SignalButton : public eng::Component {
 public:
  std::shared_ptr<eng::Sprite> red;
  std::shared_ptr<eng::Sprite> green;
  eng::Ref<eng::Image> bg;

  void OnClick();
};

}  // namespace plovik
