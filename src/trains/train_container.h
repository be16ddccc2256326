#pragma once
// The scene object under which the trains and their cars are placed.

#include "engine/core/object.h"

namespace plovik {

class TrainContainer : public eng::Component {
 public:
  static eng::Ref<TrainContainer> tc;

 protected:
  void OnCreate() override;
};

}  // namespace plovik
