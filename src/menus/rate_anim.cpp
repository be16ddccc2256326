/*
 * Blanks the whole row, lights one object every 0.15 seconds, then holds the full row for 5
 * seconds before blanking it again; kDark delays just the first blanking.
 */
#include "menus/rate_anim.h"

#include "engine/core/clock.h"

namespace plovik {

void RateAnim::OnCreate() {
  hideAllNextTime = true;
  toggleDelay = kDark;
}

void RateAnim::Tick() {
  toggleDelay -= eng::Clock::Get().DeltaTime();
  if (toggleDelay >= 0) return;
  toggleDelay = kStep;
  if (hideAllNextTime) {
    hideAllNextTime = false;
    for (auto& o : animObjs)
      if (o) o->SetActive(false);
    return;
  }
  for (std::size_t i = 0; i < animObjs.size(); ++i) {
    // The objects' own active state records the progress, so no index is kept; null entries are
    // passed over.
    if (!animObjs[i] || animObjs[i]->ActiveSelf()) continue;
    animObjs[i]->SetActive(true);
    if (i + 1 == animObjs.size()) {
      hideAllNextTime = true;
      toggleDelay = kLit;
    }
    return;
  }
}

}  // namespace plovik
