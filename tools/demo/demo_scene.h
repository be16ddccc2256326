#pragma once
// A small scene that exercises the engine end to end: a top-down camera over
// paper, an extruded track, text in the world and on the interface, a fading
// panel and a button.

namespace eng {
class App;
class Button;
class Text;
class World;
}  // namespace eng

namespace demo {

/// Builds the scene; the button's caption counts its clicks.
eng::Button& BuildDemoScene(eng::App& app);

}  // namespace demo
