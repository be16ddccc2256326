#pragma once
// A development aid: shows the distance between two objects set in a scene.

#include "engine/core/handle.h"
#include "engine/core/object.h"

#include <string>

namespace plovik {

class DistMeasurer : public eng::Component {
 public:
  eng::Ref<eng::Object> objA;
  eng::Ref<eng::Object> objB;

  /// The distance as the label shows it; empty unless both objects are set.
  std::string Label() const;

 protected:
  void OnGuiPass() override;
};

}  // namespace plovik
