#pragma once
// The two tutorial scenes: the tutorial map assembled like a level, the
// host's talk overlay, the hint overlays and the tutorial driver with its
// steps.

namespace eng {
class World;
}

namespace scenes {

enum class Tutorial { trains, building };

/// Level numbers of the tutorials (scene number minus five).
constexpr int kTrainTutorialLevel = -1;
constexpr int kBuildTutorialLevel = 0;

void BuildTutorialScene(eng::World& world, Tutorial which);

}  // namespace scenes
