#pragma once
// A level's start panel in idle mode: Play or Build once the built-in track
// is drawn, and a skip while it is being drawn.

namespace eng {
class Object;
}

namespace scenes {

/// Builds the panel under the interface's idle group; returns the panel.
eng::Object& BuildIdlePanel(eng::Object& idleGroup);

}  // namespace scenes
