#include "ads/ad_manager.h"
