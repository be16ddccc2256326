#include "shell/statistics.h"
