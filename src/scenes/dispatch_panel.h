#pragma once
// The template of a shed's dispatch panel: three trip buttons two levels
// down, the money-loss label and the collapse countdown directly below, the
// collapse blinker two levels down, the blocked-exit warning, and the send
// control "Send" under "SendButtons". Its animator plays the panel states.

#include "engine/core/world.h"
#include "engine/ui/graphic.h"

#include <memory>

namespace eng {
struct AnimatorController;
}

namespace scenes {

/// Pictures of the panel; empty sprites draw plain quads (tests).
struct DispatchPanelArt {
  eng::Sprite card;
  eng::Sprite tripCard;
  eng::Sprite through;
  eng::Sprite stop;
  eng::Sprite gauge;
  eng::Sprite penalty;
  eng::Sprite warning;
  eng::Sprite send;
  eng::Sprite sendIcon;
};

/// "panelState" 0 hidden, 1 collapsed, 2 open, 3 send, 4 and 5 the open and
/// send forms near a screen edge; the trigger "trainAdded" pulses the badge.
std::shared_ptr<const eng::AnimatorController> DispatchPanelController();

/// The panel's pictures from art/ (call once the renderer runs).
DispatchPanelArt DispatchPanelPictures();

eng::Template DispatchPanelTemplate(const DispatchPanelArt& art = {});

/// Size of the panel in canvas units.
inline constexpr glm::vec2 kDispatchPanelSize{300, 110};

}  // namespace scenes
