#include "shell/idle_manager.h"
