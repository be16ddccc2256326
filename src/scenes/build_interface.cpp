#include "scenes/build_interface.h"
