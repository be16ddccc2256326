#include "ads/ap_engine_i.h"
