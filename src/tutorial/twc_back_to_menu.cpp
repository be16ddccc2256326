/*
 * Shows one host text and, when it is closed, loads the scene to go back to. The step completes
 * only after that load has been requested.
 */
#include "tutorial/twc_back_to_menu.h"

#include "engine/storage/settings_store.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"

namespace plovik {

void TWC_BackToMenu::OnCreate() {}

void TWC_BackToMenu::Activate() {
  if (active) return;
  active = true;
  TextGate(textIDs.empty() ? std::string() : textIDs[0], [self = eng::Ref<TWC_BackToMenu>(this)] {
    if (self) self->TextComplete();
  });
}

void TWC_BackToMenu::TextComplete() {
  if (!MajorTom::mt) return;
  int scene = Prefs::Store().GetInt("preTutLevel", -1);
  // A missing entry reads as -1, so it falls back to the level selection just as a stored 0 does.
  if (scene <= 0) scene = MajorTom::mt->levelSelection;
  MajorTom::mt->LoadNewLevel(scene);
  complete = true;
}

void TWC_BackToMenu::Tick() {}

bool TWC_BackToMenu::Complete() { return complete; }

void TWC_BackToMenu::Deactivate() {
  active = false;
  ClearTalkCallback();
}

}  // namespace plovik
