#pragma once

namespace scenes {

/// Writes the execution order of every component type of the game: input
/// first, followers last. Lower runs earlier, at creation and every frame.
void SetExecutionOrder();

}  // namespace scenes
