#pragma once
// Marks a door of a car and the side it is on.

#include "engine/core/object.h"

namespace plovik {

class Door : public eng::Component {
 public:
  int sideID = 0;
};

}  // namespace plovik
