#pragma once
// What the driver reads and asks of the game itself.

#include "drive/driver.h"

namespace drive {

GameHooks MakeGameHooks(eng::App& app);

}  // namespace drive
