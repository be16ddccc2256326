#pragma once
// Sets the game up on an application: fonts, the execution order of every
// component type, and every scene of the game.

#include <string>

namespace eng {
class App;
class World;
}  // namespace eng

namespace scenes {

/// Call once after App::Init and before the first frame; loads scene 0.
void SetupGame(eng::App& app);
/// From now on level n is built from the level file at path (for tests).
bool UseLevelFile(eng::World& world, int n, const std::string& path);

}  // namespace scenes
