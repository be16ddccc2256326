#pragma once
// The state of the running level: game mode, win and loss, goal money, the
// registries of the level's track and train objects, the time-scale rules and
// the slow-down power-up.

#include "engine/core/object.h"

#include <memory>
#include <vector>

namespace eng {
struct Material;
}

namespace plovik {

class Platform;
class RailPoint;
class RailSegment;
class DriveSegment;
class LocoShed;
class Signal;
class Switch;

class GameManager : public eng::Component {
 public:
  enum class GameMode { build, play, pause, idle };
  enum class LostTrigger { crash, collapse, bancrupt, fine };

  static eng::Ref<GameManager> gm;

  GameMode gameMode = GameMode::idle;
  GameMode prevGameMode = GameMode::idle;
  LostTrigger lostTrigger = LostTrigger::crash;
  std::vector<eng::Ref<Platform>> platforms;
  std::vector<eng::Ref<RailPoint>> railPoints;
  std::vector<eng::Ref<RailSegment>> railSegments;
  std::vector<eng::Ref<DriveSegment>> driveSegments;
  std::vector<eng::Ref<LocoShed>> locoSheds;
  std::vector<eng::Ref<Signal>> signals;
  std::vector<eng::Ref<Switch>> switches;
  /// Guide lines and pencil marks.
  std::shared_ptr<eng::Material> levelAtlas;
  /// Baked track.
  std::shared_ptr<eng::Material> railMat;
  /// Set: sheds and platforms build no fixed track.
  bool preBuildLevel = false;
  /// Priority-trip threshold of the scheduler, 0..99.
  int normalRate = 90;
  bool crashed = false;
  bool lost = false;
  bool won = false;
  bool endless = false;
  /// Money goal; the scene value, reduced at creation.
  int goalMoney = 350000;
  /// Smoothed seconds since the loss.
  float timeSinceLoose = 0;
  /// Unscaled seconds left of the slow-down power-up.
  float slowingDownTime = 0;
  bool slowingDown = false;
  /// Finger-down count; reset at every mode change.
  int clicks = 0;
  /// The next IgnoreLoose only clears this flag.
  bool blockLost = false;

  void ToggleGameMode(GameMode newGM);
  void TogglePause();
  void ImmediateRetry();
  void DestroyUserElements();
  /// Revive: a completed rewarded ad or a revive from the stock.
  void IgnoreLoose();
  void SlowDownTime();
  /// The balance is strictly above the goal.
  bool EnoughMoney() const;

  void ApplyPowerUp();
  void ToggleVis();
  void ToggleRailObjects();
  void KillWeavers();
  void KillCustomers();
  void KillTrains();
  void IgnoreCrashes();
  void IgnoreCollapse();
  void IgnoreBancrupt();

  static constexpr float kFixedStep = 0.3f;
  static constexpr float kCrashFixedStep = 0.03f;
  static constexpr float kSlowDownScale = 0.25f;
  static constexpr float kSlowDownSeconds = 10;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void WatchLevel();
  void CheckGoal();
  void RestoreTimeScale();
  void ClearOutcome();
  /// Bakes a segment for play or makes it editable again; red signals turn green.
  void BakeSegment(RailSegment& rs, bool play);
};

}  // namespace plovik
