#include "shell/power_up_manager.h"

#include "trains/loco.h"
#include "trains/train_manager.h"

namespace plovik {

void PowerUpManager::EBrakeAllTrains() {
  if (!TrainManager::tm) return;
  // Copied: a brake may change the list.
  const auto locos = TrainManager::tm->locos;
  for (const auto& l : locos)
    if (l) l->EBrake();
}

}  // namespace plovik
