#include "ads/ap_in_house_b.h"
