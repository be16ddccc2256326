#pragma once
// The level host screen: the gentleman with his bubble, the level goal, the
// end comics, the star award and the buttons that lead on.

#include "engine/core/object.h"

namespace eng {
class Animator;
class Image;
class Object;
class World;
}  // namespace eng

namespace plovik {
class TheGent;
}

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
/// The host who drops in from below the screen and stands left of centre,
/// talking through the given bubble (a canvas group).
plovik::TheGent& AddGentFigure(eng::Object& content, eng::Object& bubble);

}  // namespace scenes
