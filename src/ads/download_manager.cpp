#include "ads/download_manager.h"
