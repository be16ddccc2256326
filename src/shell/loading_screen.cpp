#include "shell/loading_screen.h"
