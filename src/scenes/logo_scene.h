#pragma once
// Scene 1: the maker's logo while the application object starts, then the
// language chooser.

namespace eng {
class World;
}

namespace scenes {

void BuildLogoScene(eng::World& world);

}  // namespace scenes
