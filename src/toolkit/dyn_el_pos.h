#pragma once
// The level's registry of floating interface rectangles. It records them; it
// does not move them.

#include "engine/core/object.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {
class RectTransform;
}

namespace plovik {

class DynElPos : public eng::Component {
 public:
  /// Origin top-left.
  struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    /// Strict overlap.
    bool Overlaps(const ScreenRect& o) const;
  };
  struct DEPElement {
    eng::Ref<eng::RectTransform> rt;
    ScreenRect worldRect;
    bool heavyWeight = false;
    glm::vec2 prevPos{-1.0f};
    glm::vec2 prevSize{-1.0f};
  };

  static eng::Ref<DynElPos> dep;
  std::vector<DEPElement> elements;

  void AddElement(eng::Ref<eng::RectTransform> rt);
  /// A rectangle already listed is not added again.
  void AddElement(eng::Ref<eng::RectTransform> rt, bool heavyWeight);
  bool IsInList(const eng::Ref<eng::RectTransform>& rt) const;
  /// Removes the last entry for rt, if any.
  void RemoveElement(const eng::Ref<eng::RectTransform>& rt);

  /// Screen rectangle of rt moved by offset (canvas units).
  static ScreenRect GetScreenRect(const eng::RectTransform& rt, glm::vec2 offset);

 protected:
  void OnCreate() override;
};

}  // namespace plovik
