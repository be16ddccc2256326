#include "scenes/game.h"

#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "scenes/app_scene.h"
#include "scenes/execution_order.h"
#include "scenes/sound_bank.h"
#include "scenes/theme.h"

namespace scenes {
namespace {

void BuildLogoScene(eng::World& world) {
  AddApplicationObject(world);
  AddSoundService(world);
  AddLanguageChooser(world);
}

}  // namespace

void SetupGame(eng::App& app) {
  theme::LoadFonts(app);
  SetExecutionOrder();
  eng::World& world = app.GetWorld();
  world.RegisterScene(0, {"Start", BuildStartScene});
  world.RegisterScene(1, {"LogoScene", BuildLogoScene});
  world.LoadScene(0);
}

}  // namespace scenes
