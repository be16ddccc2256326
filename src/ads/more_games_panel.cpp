#include "ads/more_games_panel.h"
