#pragma once
// Scene 2: the split-flap departure board that is the main menu.

namespace eng {
class World;
}

namespace scenes {

void BuildMainMenuScene(eng::World& world);

}  // namespace scenes
