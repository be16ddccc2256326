#include "trains/train_loss.h"

#include "dispatch/ta_loss.h"
#include "toolkit/follow_object.h"
#include "trains/loco.h"
#include "tutorial/tutorial_manager.h"

namespace plovik {

eng::Ref<TrainLoss> TrainLoss::tl;

void TrainLoss::OnCreate() { tl = this; }

void TrainLoss::ShowLoss(Loco& l) {
  // A running tutorial shows no notice.
  if (TutorialManager::tm || !tal || !fo || tal->showing) return;
  fo->SetUpFollow(&l.GetObject(), false, false, false, false);
  // Settle the label on the train before it shows.
  for (int i = 0; i < 5; ++i) fo->CalcNewPos(true);
  tal->Show();
}

}  // namespace plovik
