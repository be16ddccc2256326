#pragma once
// The automatic player: plays the open level to its end by touches alone,
// reading the game's state but never writing it.

#include <iosfwd>
#include <string>
#include <vector>

namespace drive {

class Driver;

/// autoplay [MINUTES]: plays until the level is won or lost or MINUTES of
/// game time have passed (default 30), then prints one summary line.
std::string Autoplay(Driver& driver, const std::vector<std::string>& args, std::ostream& out);

}  // namespace drive
