#pragma once
// The money-loss notice over a train whose standing has cost too much.

#include "engine/core/object.h"

namespace plovik {

class FollowObject;
class Loco;
class TALoss;

class TrainLoss : public eng::Component {
 public:
  static eng::Ref<TrainLoss> tl;

  eng::Ref<TALoss> tal;
  eng::Ref<FollowObject> fo;

  void ShowLoss(Loco& l);

 protected:
  void OnCreate() override;
};

}  // namespace plovik
