#pragma once
// An empty marker component on level platform objects.

#include "engine/core/object.h"

namespace plovik {

class LevelPlatform : public eng::Component {};

}  // namespace plovik
