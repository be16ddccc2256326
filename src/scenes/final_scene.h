#pragma once
// The scene after the last level: a flight over the paper country past signs
// with the player's lifetime figures, then back to the main menu.

#include "engine/core/object.h"

namespace eng {
class TextMesh;
class World;
}  // namespace eng

namespace scenes {

/// Narrows a note's figure to its note once the figure is written.
class FitLettering : public eng::Component {
 public:
  void Set(eng::TextMesh& text, float width);

 protected:
  void OnStart() override;

 private:
  eng::Ref<eng::TextMesh> text_;
  float width_ = 0;
};

void BuildFinalScene(eng::World& world);

}  // namespace scenes
