#pragma once
// A testing aid: floods the level with extra trips by a chosen challenge.
// Nothing in the game starts one; a debugging tool sets currentChallenge.

#include "engine/core/object.h"

namespace plovik {

class CGMenu;

class Challenger : public eng::Component {
 public:
  enum class ChallengeType { highThrough = 0, instantFull = 1, allTwoThird = 2, onePlatform = 3, none = 4 };

  static eng::Ref<Challenger> c;

  ChallengeType currentChallenge = ChallengeType::none;

  /// Scaled seconds between actions.
  static constexpr float kPeriod = 2;
  static constexpr float kInstantFullPeriod = 3;

 protected:
  void OnCreate() override;
  void Tick() override;
  void OnDestroyed() override;

 private:
  void HighThrough_();
  void InstantFull_();
  void AllTwoThird_();
  void OnePlatform_();
  /// The next shed from index id on queueing fewer than 2 trips, or -1.
  int FindShed_(int& id) const;

  eng::Ref<CGMenu> cgm;
  float actionDelay = 0;
  int instantFullShedId = -1;
  int highThrouShedId = 0;
  int twoThirdShedId = 0;
  int onePFId = 0;
  int onePFShedId = 0;
};

}  // namespace plovik
