#pragma once
// One tutorial step: its start action, highlight, explanation overlays,
// optional talk animation, and its completion condition.

#include "engine/core/object.h"

#include <glm/glm.hpp>
#include <vector>

namespace plovik {

class TWinCondition;

class TStep : public eng::Component {
 public:
  /// Becomes the condition on this object at creation (empty without one).
  eng::Ref<TWinCondition> wc;
  /// With it the condition waits for TutorialManager::ActivateStep.
  eng::Ref<eng::Object> talkAnim;
  eng::Ref<eng::Object> highlight;
  /// Point of interest; the zero vector means none.
  glm::vec3 poi{0.0f};
  float poiZoom = 0;
  std::vector<eng::Ref<eng::Object>> expl;
  /// 0 the money start action; anything else none.
  int startAction = -1;

  void ShowInstructions();
  void Activate();
  bool Complete();
  void Deactivate();
  void ShowExplanation(int id);
  void ShowExplanation(int id, bool removeOld);
  void PerformStartAction();
  void ShowPOI(glm::vec3 goalPos, float goalZoom);

  /// Whether a screen point (y up) counts as visible on a screen of this size.
  static bool PoiVisible(glm::vec2 screen, glm::vec2 size);

  static constexpr float kStartMoney = 3000;
  static constexpr float kPoiMargin = 0.2f;
  static constexpr float kScribbleVolume = 0.5f;

 protected:
  void OnCreate() override;
};

}  // namespace plovik
