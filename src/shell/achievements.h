#pragma once
// Awards for reaching lifetime and same-time thresholds while a level runs:
// a pop-up with a comic strip and a roulette of power-up icons whose prize is
// one revive. Thresholds start afresh with each component (they are not
// stored), so a counter already past one is awarded again at once.

#include "engine/core/object.h"

#include <string>
#include <vector>

namespace eng {
class Animator;
class CanvasGroup;
class Image;
struct Sprite;
class Text;
}  // namespace eng

namespace plovik {

class CVComic;
class TweenPos;

class Achievements : public eng::Component {
 public:
  static eng::Ref<Achievements> a;

  /// The parts of the pop-up, inactive at creation.
  std::vector<eng::Ref<eng::Object>> childGOs;
  eng::Ref<eng::Animator> anim;
  eng::Ref<CVComic> cvc;
  eng::Ref<eng::Text> title;
  std::string achvTitle;
  bool showing = false;
  float panelShowTime = kPanelShowTime;
  float elapsedPanelShowTime = 0;
  eng::Ref<eng::CanvasGroup> cg;
  float hideDelay = 0;
  std::vector<eng::Ref<eng::Image>> puImgs;
  int currentPUID = 0;
  float switchDelay = 0;
  float slowDownDelay = 0;
  float showTime = kFirstSwitchTime;
  bool showStatic = false;
  bool puAdded = false;
  bool cycle = false;
  bool rate = false;
  bool like = false;
  int maxTrains = 3;
  int maxStops = 4;
  int drivenKM = 50;
  int spawnedTrains = 100;
  int transportedPgr = 250;
  int playTimeM = 30;
  int buildLength = 25;

  void Rate();
  void Like();
  void ShowOverview();
  /// One step of the roulette; the pop-up's owner calls it each frame.
  void CycleImages();
  /// Pops up an award; ignored while one is up.
  void Show(const std::string& text);

  static constexpr float kPanelShowTime = 6;
  static constexpr float kFirstSwitchTime = 0.05f;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void StepPopUp(float dt);
  void CheckMaxTrains();
  void CheckMaxStops();
  void CheckDrivenKM();
  void CheckSpawnedTrains();
  void CheckTransportedPassengers();
  void CheckPlayTime();
  void CheckBuildLength();
  /// Shows the key's text with "$NO" as the threshold just reached.
  void Award(const char* key, int threshold);
  void SetChildrenActive(bool active);
};

class AcvOverview : public eng::Component {
 public:
  static eng::Ref<AcvOverview> ao;

  eng::Ref<eng::CanvasGroup> cg;
  bool show = false;
  /// Nine lines: rated, shared, trains and stops at once, driven, sent, passengers, play time, rails.
  std::vector<eng::Ref<eng::Text>> textElements;

  void Show();
  void Hide();
  std::string BoolToText(bool done) const;

 protected:
  void OnCreate() override;
  void Tick() override;
};

class AchievementSender : public eng::Component {
 public:
  static eng::Ref<AchievementSender> a;

  eng::Ref<TweenPos> tp;
  eng::Ref<eng::Image> img;
  eng::Ref<eng::CanvasGroup> cg;
  bool highlighted = false;

  /// Flies the icon from start to goal (world points) in one second.
  void Send(glm::vec3 start, glm::vec3 goal, const eng::Sprite& s);

 protected:
  void OnCreate() override;
  void Tick() override;
};

/// The text with every "$NO" replaced by the number.
std::string WithNumber(std::string text, long long number);

}  // namespace plovik

namespace plovik {

/// Steps the award pop-up's roulette each frame while the pop-up is up.
class AcvRoulette : public eng::Component {
 protected:
  void Tick() override;
};

}  // namespace plovik
