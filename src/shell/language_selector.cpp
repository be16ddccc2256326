#include "shell/language_selector.h"
