#pragma once
// The scene after the last level: a camera flies over the set from viewpoint
// to viewpoint, past texts showing the player's lifetime figures and average
// star rating, and then returns to the main menu.

#include "engine/core/object.h"

#include <memory>
#include <string>
#include <vector>

namespace eng {
class Material;
class TextMesh;
}  // namespace eng

namespace plovik {

class TweenFWDGO;
class TweenPosGO;

class FinalCamera : public eng::Component {
 public:
  /// Viewpoints in the camera's parent space; 0 is where the flight starts.
  std::vector<glm::vec3> camPos;
  std::vector<eng::Ref<eng::Object>> lookAt;
  eng::Ref<TweenPosGO> tp;
  eng::Ref<TweenFWDGO> tf;
  int currentLookAt = 0;
  int currentCamPos = 0;
  float moveTime = 0;
  bool wait = true;

  static constexpr float kFirstMove = 6;
  static constexpr float kMoveTime = 4;
  static constexpr float kTurnTime = 12;
  /// The phase timer starts here, so the first hold lasts 6 s.
  static constexpr float kStartTime = -8;

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  void MoveOn();
};

class FinalStars : public eng::Component {
 public:
  /// The star models, each with a mesh renderer.
  std::vector<eng::Ref<eng::Object>> stars;
  std::shared_ptr<eng::Material> starOn;

  void SetRating(float val);
};

class FinalTextElement : public eng::Component {
 public:
  enum class StatisticsField {
    time = 0,
    trains = 1,
    distance = 2,
    passengers = 3,
    crashes = 4,
    rails = 5,
    custom = 6,
    rating = 7
  };

  std::string customText;
  StatisticsField statisticField = StatisticsField::custom;
  eng::Ref<eng::TextMesh> tm;
  std::string goalText;
  int seconds = -1;
  float secondDelta = 0;

  /// Average best rating of levels 1, 2, ... up to the first unrated one.
  std::string CalcAvgRating();

 protected:
  void OnCreate() override;
  void Tick() override;

 private:
  std::string TimeText() const;
};

}  // namespace plovik
