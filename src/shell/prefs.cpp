#include "shell/prefs.h"
