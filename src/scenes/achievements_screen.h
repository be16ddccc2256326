#pragma once
// The award pop-up that rides on the application object across scenes, and
// the overview of the next awards in a level.

namespace eng {
class Object;
class World;
}  // namespace eng

namespace scenes {

/// The pop-up with its comic and roulette, as a child of the application object.
void AddAchievementsPopUp(eng::Object& app);
/// The overview panel of a level, opened through the interface manager.
eng::Object& AddAchievementsOverview(eng::World& world);

}  // namespace scenes
