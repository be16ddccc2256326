#include "trains/level_platform.h"

// A marker: no behaviour of its own.
