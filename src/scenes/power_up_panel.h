#pragma once
// The fold-out power-up bars of the play and build interfaces: a handle with the
// remaining-time ring, and the power-up buttons.

namespace eng {
class Object;
}

namespace scenes {

/// Builds the bar under the interface's play group; returns the bar.
eng::Object& BuildPlayPowerUpBar(eng::Object& playGroup);
/// The same bar for the build interface, under the build toolbar (which fades
/// it with build mode); its buttons only tell what each power-up does in play.
eng::Object& BuildBuildPowerUpBar(eng::Object& toolbar);

}  // namespace scenes
