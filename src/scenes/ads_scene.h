#pragma once
// The advertising and promotion objects: the ad manager with its sources and
// the promotion downloader on the application object, the pre-play window of
// a level and the main menu's list of the maker's other games.

namespace eng {
class Object;
class World;
}  // namespace eng

namespace scenes {

/// The ad manager, its sources and the downloader, as children of the application object.
void AddAdObjects(eng::Object& app);
/// The short window before play in which a level may show an advert.
void AddPrePlayWindow(eng::World& world);
/// The more-games panel with its list; opened from the menu's games page.
void AddMoreGamesPanel(eng::Object& canvas);

}  // namespace scenes
