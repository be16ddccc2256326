#include "ads/ig_interstitial.h"
