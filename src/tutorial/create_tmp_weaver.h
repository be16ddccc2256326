#pragma once
// Queue a tutorial trip that the player may not send yet.

#include "tutorial/t_win_condition.h"

#include <string>
#include <vector>

namespace eng {
class Button;

}  // namespace eng

namespace plovik {

class TrainWeaver;

class CreateTmpWeaver : public TWinCondition {
 public:
  static constexpr float kDelay = 1.5f;
  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  eng::Ref<TrainWeaver> w_;
  float delay = 0;
};

}  // namespace plovik
