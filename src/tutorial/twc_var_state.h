#pragma once
// A comparison of two values as decimal numbers. No scene can supply them.

#include "tutorial/t_win_condition.h"

#include <any>

namespace plovik {

class TWC_VarState : public TWinCondition {
 public:
  enum class Condition { equals = 0, bigger = 1, smaller = 2 };

  TWC_VarState(std::any comparer, std::any argument, Condition condition);

  std::any comparer;
  std::any argument;
  Condition condition = Condition::equals;

  void Activate() override;
  void Deactivate() override;
  bool Complete() override;

 protected:
  void OnCreate() override;
  void Tick() override;
};

}  // namespace plovik
