#pragma once
// The tutorial driver: shows each step's instructions in turn, polls its
// condition, and reloads the tutorial after a loss. Its presence tells every
// other rule that a tutorial runs.

#include "engine/core/object.h"

#include <vector>

namespace plovik {

class Loco;
class TStep;

class TutorialManager : public eng::Component {
 public:
  static eng::Ref<TutorialManager> tm;

  /// Collected at creation: this object and its active descendants.
  std::vector<eng::Ref<TStep>> steps;
  /// Parent of a step's talk animation while it shows.
  eng::Ref<eng::Object> talkBubble;
  int currentStepID = 0;
  /// Set once the first instructions have shown; skips the opening wait.
  bool debugTrigger = false;
  /// The build tool refuses to start a segment while set.
  bool blockBuild = true;
  /// The tutorial's trains in the order they were sent.
  eng::Ref<Loco> t1;
  eng::Ref<Loco> t2;
  eng::Ref<Loco> t3;

  void ActivateStep();
  void BackToMenu();

  /// Scaled seconds before the first instructions.
  static constexpr float kOpeningDelay = 2;
  static constexpr int kLevelSelectionScene = 3;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void Opening_();
  void Advance_();
  void LossWatch_();
  float startDelay = 0;
};

}  // namespace plovik
