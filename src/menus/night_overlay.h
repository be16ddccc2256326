#pragma once
// The hatching quad in front of the game camera; its pattern stays fixed to
// the ground while the view pans and zooms.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <memory>

namespace eng {
class MeshRenderer;
struct Material;
}  // namespace eng

namespace plovik {

class NightOverlay : public eng::Component {
 public:
  static eng::Ref<NightOverlay> no;

  /// Screen width / height, taken at creation.
  float factor = 1;
  std::shared_ptr<eng::Material> m;
  eng::Ref<eng::MeshRenderer> mr;
  glm::vec3 prevCamPos{0.0f};
  glm::vec3 delta{0.0f};
  float prevOrthSize = 0;
  /// World units covered by one repetition of the pattern.
  float textureSize = 128;

  void Show();
  void Hide();
  /// Does nothing.
  void ChangeHatch(int id);

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void FitToCamera(float orthoSize);
};

}  // namespace plovik
