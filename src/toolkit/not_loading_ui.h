#pragma once
// Marks an interface part that is not the loading overlay. No behaviour.

#include "engine/core/object.h"

namespace eng {
class CanvasGroup;
}

namespace plovik {

class NotLoadingUI : public eng::Component {
 public:
  eng::Ref<eng::CanvasGroup> cg;
};

}  // namespace plovik
