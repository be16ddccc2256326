#pragma once
// A development aid that only acts in a development build with the editor;
// everywhere else it removes itself.

#include "engine/core/object.h"

namespace plovik {

class GentDebug : public eng::Component {
 protected:
  void OnCreate() override;
};

}  // namespace plovik
