#pragma once
// Base of a tutorial step's completion condition. A condition lives on its
// step's object, waits for one player action or game event while active, and
// drives the hints and host texts that lead the player to it.

#include "engine/core/object.h"

#include <functional>
#include <glm/glm.hpp>
#include <initializer_list>
#include <string>
#include <vector>

namespace eng {
class BoxCollider;
class Button;
}  // namespace eng

namespace plovik {

class RailPoint;
class Signal;
class Switch;
class TStep;

class TWinCondition : public eng::Component {
 public:
  bool isActive() const { return active; }
  void isActive(bool v) { active = v; }
  bool isComplete() const { return complete; }
  /// A scene event may complete a step through this.
  void isComplete(bool v) { complete = v; }

  virtual void Activate() = 0;
  virtual void Deactivate() = 0;
  virtual bool Complete() = 0;

  /// Squared-distance limits of the nearest picks.
  static constexpr float kPickLimit = 9999;
  static constexpr float kSwitchPickLimit = 999999;
  /// The area test's ray starts this far above the point and is this long.
  static constexpr float kAreaRayLift = 10;
  static constexpr float kAreaRayLength = 25;

  /// Whether p lies over the box (a ray straight down from above p).
  static bool InArea(glm::vec3 p, eng::BoxCollider* bc);
  /// Nearest rail point, signal or switch to the marker within the limit;
  /// null when none.
  static RailPoint* NearestRailPoint(glm::vec3 marker);
  static Signal* NearestSignal(glm::vec3 marker);
  static Switch* NearestSwitch(glm::vec3 marker);
  /// Conditions and the driver idle while the game is paused.
  static bool GamePaused();

 protected:
  void OnCreate() override = 0;
  void Tick() override = 0;

  /// The step's own scene objects (its areas, its highlight): hidden now,
  /// shown by StartActivation and hidden again by EndActivation.
  void ShownWhileActive(std::initializer_list<eng::Ref<eng::Object>> objects);
  /// Activation's shared opening: false when the step is active already;
  /// otherwise it is marked active and its own objects show.
  bool StartActivation();
  /// Deactivation's shared part: inactive, and its own objects hidden.
  void EndActivation();
  /// Puts away the button highlight and every hint overlay.
  static void HideHints();
  /// The finger hint taps on the control.
  static void TapHint(eng::Object* control);
  static void TapHint(const eng::Ref<eng::Button>& control);
  static void Show(const eng::Ref<eng::Object>& o, bool on);

  /// Explanation k of this condition's own step (the others hidden).
  void Explanation(int k, bool removeOld = true);
  /// Shows a host text and makes callback the talk's end callback.
  static void TextGate(const std::string& key, std::function<void()> callback);
  static void ClearTalkCallback();
  static void SetBlockBuild(bool block);
  static void DeselectRP();
  static void PlayAreaOverview();
  static void CamMoveTo(glm::vec3 p);
  static void CamZoom(float size, float speedFactor);
  /// One frame of bringing the game to a halt, or back to full speed.
  static void RampTimeDown();
  static void RampTimeUp();

  bool active = false;
  bool complete = false;

 private:
  std::vector<eng::Ref<eng::Object>> ownObjects_;
};

}  // namespace plovik
