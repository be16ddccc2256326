/*
 * Moves this object onto its reference each tick, copying the position but not the rotation.
 */
#include "trains/loco_bar.h"

namespace plovik {

void LocoBar::Tick() {
  if (reference) GetTransform().SetPosition(reference->GetTransform().Position());
}

}  // namespace plovik
