#include "shell/money_button.h"
