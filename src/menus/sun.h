#pragma once
// The level's sun, high beside the play area; trains cast shadows away from it.

#include "engine/core/object.h"

namespace plovik {

class Sun : public eng::Component {
 public:
  static eng::Ref<Sun> s;

 protected:
  void OnCreate() override;
};

}  // namespace plovik
