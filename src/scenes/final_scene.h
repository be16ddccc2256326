#pragma once
// The scene after the last level: a flight over the paper country past signs
// with the player's lifetime figures, then back to the main menu.

namespace eng {
class World;
}

namespace scenes {

void BuildFinalScene(eng::World& world);

}  // namespace scenes
