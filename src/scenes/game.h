#pragma once
// Sets the game up on an application: fonts, the execution order of every
// component type, and every scene of the game.

namespace eng {
class App;
}

namespace scenes {

/// Call once after App::Init and before the first frame; loads scene 0.
void SetupGame(eng::App& app);

}  // namespace scenes
