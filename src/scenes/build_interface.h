#pragma once
// The build-mode interface of a level: the toolbar (layouts, clearing,
// finger offset, signals), the build/play switch with its symbol, the start
// dialog, the check-before-play panel, and the layout menu with the save
// prompt.

namespace eng {
class Canvas;
class World;
}  // namespace eng

namespace scenes {

/// The toolbar, build/play switch, start dialog and error panel on canvas.
void AddBuildInterface(eng::World& world, eng::Canvas& canvas);
/// The layout menu (list, name field, overwrite question, loading note) and
/// the save reminder shown before play.
void AddLayoutScreens(eng::World& world, eng::Canvas& canvas);

}  // namespace scenes
