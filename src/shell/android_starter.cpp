/*
 * Asks for scene 1 as soon as the component is created.
 */
#include "shell/android_starter.h"

#include "engine/core/world.h"

namespace plovik {

void AndroidStarter::OnCreate() { GetWorld().LoadScene(1); }

}  // namespace plovik
