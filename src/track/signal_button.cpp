/*
 * Flips the build manager's forced signal placement on a click and shows the green sprite while it
 * is on, the red one otherwise.
 */
#include "track/signal_button.h"

#include "construction/build_manager.h"
#include "engine/ui/graphic.h"

namespace plovik {

void SignalButton::OnClick() {
  BuildManager* bm = BuildManager::bm.Get();
  if (!bm) return;
  bm->forceSignalBuild = !bm->forceSignalBuild;
  const auto& sprite = bm->forceSignalBuild ? green : red;
  if (bg && sprite) bg->sprite = *sprite;
}

}  // namespace plovik
