#pragma once
// The automatic player of the two tutorials: follows the hints on screen
// (the host's bubble, the finger, highlighted buttons) with touches alone.

#include <iosfwd>
#include <string>
#include <vector>

namespace drive {

class Driver;

/// Whether the open scene is a tutorial.
bool TutorialRuns();

/// autoplay [MINUTES] [mischief] [trace] [shots=PREFIX] in a tutorial: follows
/// the hints until the tutorial is left, then prints one summary line. With
/// mischief each step first gets taps beside the hints, a pause and a long
/// wait; trace prints every touch; shots writes a screenshot before the first
/// touch of each step.
std::string AutoplayTutorial(Driver& driver, const std::vector<std::string>& args, std::ostream& out);

}  // namespace drive
