#include "shell/game_manager.h"
