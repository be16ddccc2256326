#include "shell/accounting.h"
