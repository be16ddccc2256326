/*
 * Shows the host texts in order, each one when the previous has ended, and completes after the
 * last.
 */
#include "tutorial/twc_rp_menu.h"

#include "tutorial/tutorial_gent.h"

namespace plovik {

void TWC_RPMenu::OnCreate() {}

void TWC_RPMenu::Activate() {
  if (active) return;
  active = true;
  TextGate(textIDs.empty() ? std::string() : textIDs[0], [self = eng::Ref<TWC_RPMenu>(this)] {
    if (self) self->TextComplete();
  });
}

void TWC_RPMenu::TextComplete() {
  // Activate has used text 0, so counting goes on from 1: with three texts, two calls show texts 1
  // and 2 and the third completes.
  ++currentTextID;
  if (currentTextID < static_cast<int>(textIDs.size())) {
    auto i = static_cast<std::size_t>(currentTextID);
    const eng::Sprite* picture = i < sprites.size() ? &sprites[i] : nullptr;
    if (TutorialGent::tg) TutorialGent::tg->ShowText(textIDs[i], true, picture);
    return;
  }
  DeselectRP();
  complete = true;
}

void TWC_RPMenu::Tick() {}

bool TWC_RPMenu::Complete() { return complete; }

void TWC_RPMenu::Deactivate() {
  active = false;
  ClearTalkCallback();
}

}  // namespace plovik
