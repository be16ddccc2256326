#pragma once
// Lights a row of objects one after another, in a loop.

#include "engine/core/object.h"

#include <vector>

namespace plovik {

class RateAnim : public eng::Component {
 public:
  std::vector<eng::Ref<eng::Object>> animObjs;
  float toggleDelay = 3;
  bool hideAllNextTime = true;

  static constexpr float kDark = 3;
  static constexpr float kStep = 0.15f;
  static constexpr float kLit = 5;

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
