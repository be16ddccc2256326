#pragma once
// The steps of both tutorials as tables: each row names a step and fills its
// object with the step, its condition, markers and notes.

#include "scenes/tutorial_scene.h"

#include <glm/glm.hpp>

#include <vector>

namespace eng {
class Object;
class World;
}  // namespace eng

namespace scenes {

/// What a step row may use while it is built.
struct TutorialParts {
  eng::World& world;
  /// Parent of the explanation notes (a screen-space canvas).
  eng::Object& notes;
  /// Every note and marker picture, hidden together by the hint overlay.
  std::vector<eng::Object*>& hintObjects;
};

struct StepRow {
  const char* name;
  void (*make)(TutorialParts& parts, eng::Object& step);
};

const std::vector<StepRow>& TrainTutorialSteps();
const std::vector<StepRow>& BuildTutorialSteps();

}  // namespace scenes
