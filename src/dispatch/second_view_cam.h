#pragma once
// The build magnifier's camera: looks closely at the free end of the track
// being drawn and renders into the magnifier window's texture.

#include "engine/core/object.h"

namespace eng {
class Camera;
}

namespace plovik {

class SecondViewCam : public eng::Component {
 public:
  static eng::Ref<SecondViewCam> svc;

  eng::Ref<eng::Camera> c;

  bool IsRendering() const;

  /// The magnifier's size as a share of the game camera's.
  static constexpr float kMagnification = 0.25f;

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
