#include "ads/ad_provider.h"
