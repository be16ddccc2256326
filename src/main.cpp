#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "scenes/game.h"

int main() {
  eng::World world;
  scenes::RegisterGame(world);
  world.LoadScene(0);
  world.RunEndOfFrame();
  return 0;
}
