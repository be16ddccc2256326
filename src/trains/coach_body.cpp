#include "trains/coach_body.h"

// A marker: no behaviour of its own.
