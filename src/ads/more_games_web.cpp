#include "ads/more_games_web.h"
