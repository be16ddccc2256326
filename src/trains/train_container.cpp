/*
 * Publishes the most recently created container through a static reference.
 */
#include "trains/train_container.h"

namespace plovik {

eng::Ref<TrainContainer> TrainContainer::tc;

void TrainContainer::OnCreate() { tc = this; }

}  // namespace plovik
