#pragma once
// The floating menu of the selected rail point, with its six buttons.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <memory>

namespace eng {
class Button;
class CanvasGroup;
class Image;
class RectTransform;
struct Sprite;
}  // namespace eng

namespace plovik {

class FollowObject;
class RailPoint;

class RPMenu : public eng::Component {
 public:
  static eng::Ref<RPMenu> m;

  eng::Ref<FollowObject> fo;
  eng::Ref<RailPoint> crp;
  eng::Ref<eng::CanvasGroup> cg;
  eng::Ref<eng::RectTransform> rt;
  eng::Ref<eng::Button> rotateButton, destroyButton, moveButton, bufferButton, camButton, snapButton;
  eng::Ref<eng::Image> rotateIMG, destroyIMG, moveIMG, bufferIMG, camIMG, snapIMG;
  std::shared_ptr<eng::Sprite> selectedSprite, defaultSprite, warningSprite;

  void ShowMenu(RailPoint& rp);
  void HideMenu();
  void ToggleRotation();
  void ToggleMovement();
  void ToggleBuffer();
  void ToggleDestroy();
  void ToggleCamPoint();
  void ToggleSnapping();
  /// 0 above, 1 right, 2 below, other left.
  void SetOffset(int id);
  void ApplyZooming(float fact);
  float ZoomScale() const { return 1; }

 protected:
  void OnStart() override;
  void Tick() override;

 private:
  void SetSprite(eng::Image* img, const std::shared_ptr<eng::Sprite>& sprite);
  bool Visible() const;
  /// Offset of the menu from its point, in canvas units (the follower's on-screen offset).
  glm::vec2 offset_{0.0f};
};

}  // namespace plovik
