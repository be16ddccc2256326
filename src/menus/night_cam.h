#pragma once
// The second camera that draws the night mask into a quarter-size texture
// while it is not day.

#include "engine/core/object.h"

#include <memory>

namespace eng {
class Camera;
class RenderTexture;
}  // namespace eng

namespace plovik {

class NightCam : public eng::Component {
 public:
  static eng::Ref<NightCam> nc;
  /// Set by the scene; resized to a quarter of the screen at creation.
  std::shared_ptr<eng::RenderTexture> rt;
  eng::Ref<eng::Camera> c;

  void EnableRender();
  /// Also clears the background to black.
  void DisableRender();

  static constexpr float kResolutionFactor = 0.25f;

 protected:
  void OnCreate() override;
  void OnStart() override;
  void Tick() override;
};

}  // namespace plovik
