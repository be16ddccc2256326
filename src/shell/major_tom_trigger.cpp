#include "shell/major_tom_trigger.h"
