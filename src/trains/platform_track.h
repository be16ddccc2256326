#pragma once
// Marks a rail segment as one of a platform's tracks.

#include "engine/core/object.h"

namespace plovik {

class Platform;

class PlatformTrack : public eng::Component {
 public:
  eng::Ref<Platform> ptf;

 protected:
  void OnCreate() override;
};

}  // namespace plovik
