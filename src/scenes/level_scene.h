#pragma once
// A level scene, assembled from its data file: the level state, the drawn
// world, the track network, sheds and platforms, trains, camera, controls and
// the interface.

#include "scenes/level_data.h"

namespace eng {
class World;
}

namespace scenes {

/// Builds a level. An unreadable level file leaves one line naming the file
/// and field in the log and an empty paper scene from which the back key
/// returns to the level board.
void BuildLevelScene(eng::World& world, const std::string& file);
/// The same from a level file outside the assets (a test's own copy).
void BuildLevelSceneFromFile(eng::World& world, const std::string& path, int number);
void BuildLevelScene(eng::World& world, const LevelData& level, int number);
/// The same for a file shared by several scenes, under the given level
/// number; false when the file could not be read.
bool BuildLevelScene(eng::World& world, const std::string& file, int levelNumber);

/// Parts of a level, used alone by tests.
void AddLevelState(eng::World& world, const LevelData& level);
void AddGameCamera(eng::World& world, const LevelData& level);

}  // namespace scenes
