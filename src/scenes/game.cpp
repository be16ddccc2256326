#include "scenes/game.h"

#include "engine/core/world.h"

namespace scenes {

void RegisterGame(eng::World& world) {
  world.RegisterScene(0, {"Start", [](eng::World& w) { w.Create("Start"); }});
}

}  // namespace scenes
