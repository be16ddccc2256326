/*
 * On start lists its own rectangle, if both it and the registry exist, and makes its FollowObject
 * follow the very object it sits on.
 */
#include "toolkit/dyn_el_pos_tester.h"

#include "engine/ui/rect_transform.h"
#include "toolkit/dyn_el_pos.h"
#include "toolkit/follow_object.h"

namespace plovik {

void DynElPosTester::OnStart() {
  if (auto* rt = GetObject().Get<eng::RectTransform>(); rt && DynElPos::dep) DynElPos::dep->AddElement(rt, false);
  if (auto* fo = GetObject().Get<FollowObject>()) fo->SetUpFollow(&GetObject(), false, false, false, false);
}

}  // namespace plovik
