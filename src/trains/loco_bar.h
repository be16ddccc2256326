#pragma once
// A part of a train that follows a reference object.

#include "engine/core/object.h"

namespace plovik {

class LocoBar : public eng::Component {
 public:
  eng::Ref<eng::Object> reference;

 protected:
  void Tick() override;
};

}  // namespace plovik
