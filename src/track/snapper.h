#pragma once
// The snap marker of a rail point.

#include "engine/core/object.h"

namespace eng {
class MeshRenderer;
}

namespace plovik {

class Snapper : public eng::Component {
 public:
  eng::Ref<eng::MeshRenderer> mr;
  float currentScaleFactor = 0.01f;
  float maxScaleFactor = 999;
  bool show = false;
  float speedFact = 5;

  void Show();
  void Hide();

 protected:
  void OnStart() override;
  void Tick() override;
};

}  // namespace plovik
