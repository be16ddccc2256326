#pragma once
// A copy of the play area's surface whose grey is the night mask: black by
// day, lighter at night. Only the night camera draws it.

#include "engine/core/object.h"

#include <memory>

namespace eng {
struct Material;
}

namespace plovik {

class NightLevelGround : public eng::Component {
 public:
  static eng::Ref<NightLevelGround> nlg;
  /// The material of its own mesh renderer.
  std::shared_ptr<eng::Material> m;

  /// 1 black, 0 white.
  void SetBlackness(float blackVal);

 protected:
  void OnCreate() override;
};

}  // namespace plovik
