#pragma once
// A rate button on the idle panel of some levels.

#include "engine/core/object.h"

namespace plovik {

class CGMenu;

class MajorRater : public eng::Component {
 public:
  void Show();
  void Rate();

 protected:
  void OnCreate() override;

 private:
  CGMenu* Menu_() const;
};

}  // namespace plovik
