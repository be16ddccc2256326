#pragma once
// Scene 3: the level board. A list of numbered notes on the left, the sheet
// of the chosen entry on the right with its lock and Play, paging below.

namespace eng {
class World;
}

namespace scenes {

void BuildLevelBoardScene(eng::World& world);

}  // namespace scenes
