#pragma once
// A marker shown in play on switches of three or more routes.

#include "engine/core/object.h"

namespace eng {
class MeshRenderer;
}

namespace plovik {

class Switch;

class SwitchDirVis : public eng::Component {
 public:
  eng::Ref<eng::MeshRenderer> mr;
  eng::Ref<Switch> s;

  bool Shown() const { return on_; }

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  bool on_ = false;
};

}  // namespace plovik
