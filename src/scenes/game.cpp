#include "scenes/game.h"

#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "scenes/execution_order.h"
#include "scenes/theme.h"

namespace scenes {

void SetupGame(eng::App& app) {
  theme::LoadFonts(app);
  SetExecutionOrder();
  eng::World& world = app.GetWorld();
  world.RegisterScene(0, {"Start", [](eng::World& w) { w.Create("Start"); }});
  world.LoadScene(0);
}

}  // namespace scenes
