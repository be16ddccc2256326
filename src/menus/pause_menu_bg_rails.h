#pragma once
// Background rails of the pause screen, tilted at random each time shown.

#include "engine/core/object.h"

namespace plovik {

class PauseMenuBGRails : public eng::Component {
 protected:
  void OnEnabled() override;
};

}  // namespace plovik
