#include "shell/android_starter.h"
