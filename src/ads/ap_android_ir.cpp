#include "ads/ap_android_ir.h"
