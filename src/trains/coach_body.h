#pragma once
// Marks a car's body object.

#include "engine/core/object.h"

namespace plovik {

class CoachBody : public eng::Component {};

}  // namespace plovik
