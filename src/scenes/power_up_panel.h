#pragma once
// The fold-out power-up bar of the play interface: a handle with the
// remaining-time ring, and the power-up buttons.

namespace eng {
class Object;
}

namespace scenes {

/// Builds the bar under the interface's play group; returns the bar.
eng::Object& BuildPlayPowerUpBar(eng::Object& playGroup);

}  // namespace scenes
