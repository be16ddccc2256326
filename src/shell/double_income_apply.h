#pragma once
// A panel shown while the double-income boost is marked as applied.

#include "engine/core/object.h"

namespace plovik {

class CGMenu;

class DoubleIncomeApply : public eng::Component {
 public:
  eng::Ref<CGMenu> cgm;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  bool shown_ = false;
};

}  // namespace plovik
