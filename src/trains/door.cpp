#include "trains/door.h"

// A marker: no behaviour of its own.
