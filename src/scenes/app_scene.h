#pragma once
// The objects that start the game: scene 0, the application object that
// lives for the whole run (controller, statistics, translations and the
// loading overlay), and the language chooser.

namespace eng {
class World;
}

namespace scenes {

/// Scene 0: hands over to scene 1 at once.
void BuildStartScene(eng::World& world);
/// The application object; a copy in a later scene starts nothing twice.
void AddApplicationObject(eng::World& world);
/// The chooser of the five languages, hidden until the game asks for it.
void AddLanguageChooser(eng::World& world);

}  // namespace scenes
