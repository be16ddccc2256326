#include "ads/ad_drawer.h"
