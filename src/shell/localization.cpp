#include "shell/localization.h"
