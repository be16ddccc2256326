#pragma once
// The level host screen: the gentleman with his bubble, the level goal, the
// end comics, the star award and the buttons that lead on.

namespace eng {
class World;
}

namespace scenes {

/// Adds the host screen and the host to a level scene.
void AddHostScreen(eng::World& world);

}  // namespace scenes
