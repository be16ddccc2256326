#include "drive/game_hooks.h"

#include "engine/platform/app.h"

namespace drive {

GameHooks MakeGameHooks(eng::App&) {
  // The game's scene changes, state and forbidden controls are wired in as
  // the game's scenes arrive; until then the driver loads scenes directly.
  return {};
}

}  // namespace drive
