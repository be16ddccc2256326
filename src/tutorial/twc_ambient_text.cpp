/*
 * Queues its texts on the shared talk overlay, points the camera at its own position and then
 * waits. Nothing is polled: complete is set by the callback the overlay runs when the talk ends.
 */
#include "tutorial/twc_ambient_text.h"

#include "tutorial/tutorial_gent.h"

namespace plovik {

void TWC_AmbientText::OnCreate() {}

void TWC_AmbientText::Activate() {
  if (active) return;
  active = true;
  if (TutorialGent::tg) {
    TutorialGent& tg = *TutorialGent::tg;
    // Held only during the loop, so the texts line up behind each other instead of replacing the
    // running one.
    tg.dontOverride = true;
    for (const auto& key : textId) tg.ShowText(key, true);
    tg.dontOverride = false;
  }
  if (changeView) {
    CamMoveTo(GetTransform().Position());
    if (zoomVal > 0) CamZoom(zoomVal, 1);
  }
  if (TutorialGent::tg)
    TutorialGent::tg->tc = [self = eng::Ref<TWC_AmbientText>(this)] {
      if (self) self->GentCallback();
    };
}

void TWC_AmbientText::GentCallback() {
  complete = true;
  ClearTalkCallback();
}

void TWC_AmbientText::Tick() {}

bool TWC_AmbientText::Complete() { return complete; }

void TWC_AmbientText::Deactivate() { active = false; }

}  // namespace plovik
