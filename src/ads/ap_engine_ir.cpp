#include "ads/ap_engine_ir.h"
