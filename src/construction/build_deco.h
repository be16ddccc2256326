#pragma once
// Decoration that is only there in build mode.

#include "engine/core/handle.h"
#include "engine/core/object.h"

namespace plovik {

class BuildDeco : public eng::Component {
 public:
  static eng::Ref<BuildDeco> bd;
  eng::Ref<eng::Object> container;
  eng::Ref<eng::Object> t;

  void ShowDeco();
  void HideDeco();

 protected:
  void OnCreate() override;
};

}  // namespace plovik
