/*
 * While fo is set but not attached, tells it to follow this object and hands otherRect to
 * DynElPos.
 */
#include "toolkit/debug_ui_follow_go.h"

#include "engine/ui/rect_transform.h"
#include "toolkit/dyn_el_pos.h"
#include "toolkit/follow_object.h"

namespace plovik {

void DEBUG_UiFollowGO::Tick() {
  if (!fo || fo->attach) return;
  fo->SetUpFollow(&GetObject(), false, false, false, false);
  if (otherRect && DynElPos::dep) DynElPos::dep->AddElement(otherRect);
}

}  // namespace plovik
