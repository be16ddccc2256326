#pragma once
// The in-game interface frame of a level: the mode groups, the play menu,
// the pause screen and the return question.

#include "engine/core/handle.h"

namespace eng {
class Object;
class World;
}  // namespace eng

namespace scenes {

/// The groups the frame switches on by game mode; the level's other panels
/// go into them.
struct InGameFrame {
  eng::Ref<eng::Object> play;
  eng::Ref<eng::Object> build;
  eng::Ref<eng::Object> idle;
  eng::Ref<eng::Object> pause;
};

InGameFrame AddInGameFrame(eng::World& world);

}  // namespace scenes
