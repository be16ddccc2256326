#include "ads/more_game_element.h"
