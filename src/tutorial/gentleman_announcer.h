/*
 * Declares one component that keeps the screen's state in its own fields: references to scene
 * objects and widgets, flags, and delays held as floats. The private steps divide the work of
 * Tick, several of them taking a dt, while the public methods take none and so can be called at
 * any moment from other code. The static ge gives such callers one shared way to reach an
 * instance.
 */
#pragma once
// The level host screen: the host's introduction, the end comics, the star
// award, the revive offer and the buttons that lead on.

#include "engine/core/object.h"

#include <vector>

namespace eng {
// Names alone are enough here because the fields are only references; a source file that uses the
// widgets behind them must include the full headers.
class Animator;
class Button;
class CanvasGroup;
class Image;
class Text;
}  // namespace eng

namespace plovik {

class CGMenu;
class CVComic;

class GentlemanAnnouncer : public eng::Component {
 public:
  // Shared by the whole program and not inline, so it needs exactly one definition in a source
  // file.
  static eng::Ref<GentlemanAnnouncer> ge;

  /// Must hold at least one entry.
  std::vector<eng::Ref<eng::Object>> childGOs;
  eng::Ref<eng::Object> winNav;
  eng::Ref<eng::Object> looseNav;
  eng::Ref<eng::Object> puNav;
  eng::Ref<eng::Object> start;
  eng::Ref<eng::Object> directAd;
  eng::Ref<CGMenu> gentM;
  eng::Ref<CGMenu> skip;
  eng::Ref<CVComic> crash;
  eng::Ref<CVComic> bancrupt;
  eng::Ref<CVComic> collapse;
  eng::Ref<CVComic> win;
  eng::Ref<eng::Button> exitB;
  eng::Ref<eng::Button> puB;
  eng::Ref<eng::Button> tube;
  eng::Ref<eng::Image> bg1;
  eng::Ref<eng::Image> bg2;
  eng::Ref<eng::Text> puCountTxt;
  float showDelay = 0;
  float crashStaticDelay = 0;
  bool animFired = false;
  bool showStarAnim = false;
  float starAnimDelay = 0;
  // The starting value lies outside the index range of starAnims, so it matches no entry.
  int currentStarID = -1;
  std::vector<eng::Ref<eng::Animator>> starAnims;
  bool showGent = false;
  bool startDone = false;
  bool breathingStarted = false;
  float puReActiveDelay = 0;
  bool showWinNav = false;
  /// Never reset: a scene shows at most one win screen.
  float winNavDelay = 0;

  static constexpr float kWinOpen = 1;
  static constexpr float kLossOpen = 5;
  static constexpr float kCrashStill = 1;
  static constexpr float kStarStep = 0.4f;
  static constexpr float kStarSoundDelay = 0.3f;
  static constexpr float kWinNavDelay = 3;
  static constexpr float kTubeReactivate = 2;
  /// Degrees per unscaled second.
  static constexpr float kBg1Turn = 9;
  // The opposite sign turns it against bg1, and more slowly: a full turn takes 60 seconds.
  static constexpr float kBg2Turn = -6;

  void FinishStart();
  void SkipAnim();
  void HideGent();
  void ResetGent();
  void Reset();
  void KeepPlaying();
  void ReshowStars();
  void TutorialWin();
  void ShowAnimation(int id);
  void PlayHostVoice();
  void Retry(bool immediate);
  void NextLevel();
  void Retire();
  void Cheat();
  void CancelCheat();
  void IgnoreByPU();
  void IgnoreByTube();

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void LevelTick_(float dt);
  void TutorialTick_(float dt);
  void IntroStep_();
  void EndStep_(float dt);
  void OpenWin_();
  void OpenLoss_();
  bool CrashSettled_();
  void ContentSwitch_();
  void StarStep_(float dt);
  void TriggerStar_(int i);
  void TubeStep_(float dt);
  void WinNavStep_(float dt);
  void Background_(float dt);
  void SetChildren_(bool on);
  eng::CanvasGroup* Group_() const;
  eng::Ref<eng::CanvasGroup> cg;
};

}  // namespace plovik
