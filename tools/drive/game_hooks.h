#pragma once
// What the driver reads and asks of the game itself.

#include "drive/driver.h"

namespace plovik {
class GameManager;
}  // namespace plovik

namespace drive {

/// What ended a lost level, "-" while it is not lost: crash, collapse, money or fine.
const char* LostByName(const plovik::GameManager& gm);

GameHooks MakeGameHooks(eng::App& app);

}  // namespace drive
