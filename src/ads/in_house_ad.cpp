#include "ads/in_house_ad.h"
