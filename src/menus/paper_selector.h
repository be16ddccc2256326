#pragma once
// Puts a level-board sheet at its resting height.

#include "engine/core/object.h"

namespace plovik {

class PaperSelector : public eng::Component {
 public:
  static constexpr float kRestHeight = -24;

 protected:
  void OnCreate() override;
};

}  // namespace plovik
