#include "trains/train_loss.h"

#include "trains/loco.h"

namespace plovik {

eng::Ref<TrainLoss> TrainLoss::tl;

void TrainLoss::OnCreate() { tl = this; }

void TrainLoss::ShowLoss(Loco& /*l*/) {
  // Once the follower and the loss label exist: nothing during a tutorial or
  // while tal shows; else fo.SetUpFollow(l's object, false x4), five
  // fo.CalcNewPos(true), then tal.Show().
}

}  // namespace plovik
