#pragma once
// Holds a list of objects marked for debugging.

#include "engine/core/object.h"

#include <vector>

namespace plovik {

class Debugger : public eng::Component {
 public:
  static eng::Ref<Debugger> d;
  std::vector<eng::Ref<eng::Object>> debugGO;

  bool IsDebugObject(const eng::Object* g) const;

 protected:
  void OnStart() override;
};

}  // namespace plovik
