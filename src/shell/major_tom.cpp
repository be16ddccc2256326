#include "shell/major_tom.h"
