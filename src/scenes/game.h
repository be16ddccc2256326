#pragma once
// Registers every scene of the game with the world and sets the execution
// order of every component type.

namespace eng {
class World;
}

namespace scenes {

/// Registers scenes 0.. and the execution order; call once before loading.
void RegisterGame(eng::World& world);

}  // namespace scenes
