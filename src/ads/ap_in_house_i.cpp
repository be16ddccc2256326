#include "ads/ap_in_house_i.h"
