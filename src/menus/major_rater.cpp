/*
 * Brings up its menu at five chosen levels while the stored "rated" value is 0, and hands the
 * player's rating request to MajorTom.
 */
#include "menus/major_rater.h"

#include "engine/storage/settings_store.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "toolkit/cg_menu.h"

namespace plovik {

CGMenu* MajorRater::Menu_() const { return GetObject().Get<CGMenu>(); }

void MajorRater::OnCreate() {
  // The entry defaults to 0, so a player without it counts as not having rated.
  if (Prefs::Store().GetInt("rated", 0) > 0)
    if (CGMenu* m = Menu_()) m->Hide(true);
}

void MajorRater::Show() {
  if (Prefs::Store().GetInt("rated", 0) != 0 || !MajorTom::mt) return;
  const int level = MajorTom::mt->currentLevelID;
  if (level != 3 && level != 6 && level != 10 && level != 15 && level != 20) return;
  if (CGMenu* m = Menu_()) m->Show();
}

void MajorRater::Rate() {
  if (MajorTom::mt) MajorTom::mt->Rate(true);
}

}  // namespace plovik
