#include "ads/ap_android_i.h"
