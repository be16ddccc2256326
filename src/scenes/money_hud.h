#pragma once
// A level's money corner: the balance on a paper card with its progress bar,
// the traffic-flow bar under it with its three small stars and money label,
// the three gold stars, and the notice of a new record.

namespace eng {
class Object;
}

namespace scenes {

/// Builds the corner under the in-game canvas root; returns the corner.
eng::Object& BuildMoneyHud(eng::Object& canvasRoot);

}  // namespace scenes
