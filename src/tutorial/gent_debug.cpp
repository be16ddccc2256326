#include "tutorial/gent_debug.h"

#include "engine/core/world.h"

namespace plovik {

// There is no editor in this game, so the aid always removes itself.
void GentDebug::OnCreate() { GetWorld().Destroy(*this); }

}  // namespace plovik
