#pragma once
// The level host screen: the gentleman with his bubble, the level goal, the
// end comics, the star award and the buttons that lead on.

#include "engine/core/object.h"

namespace eng {
class Animator;
class Image;
class World;
}  // namespace eng

namespace scenes {

/// While a lost level's host stands still, his dismayed face covers the others.
class LoseFace : public eng::Component {
 public:
  eng::Ref<eng::Animator> beard;
  eng::Ref<eng::Image> face;

 protected:
  void Tick() override;
};

/// Adds the host screen and the host to a level scene.
void AddHostScreen(eng::World& world);

}  // namespace scenes
