#pragma once
// A wheel that rolls with its train's speed.

#include "engine/core/object.h"

namespace plovik {

class Coach;

class Wheel : public eng::Component {
 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  eng::Ref<Coach> pc;
  float wheelRadius = 0;
  float perimeter = 0;
};

}  // namespace plovik
