#include "shell/money_panel.h"
