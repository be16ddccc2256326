#pragma once
// The dispatch parts of a level's play interface: the selected-train panel
// with its two information panels, the event bubble, the route guide, the
// build magnifier and the slow-down gauge. Each goes under the level's
// in-game canvas; the level scene calls AddDispatchHud once.

#include "engine/core/world.h"

namespace plovik {
class LocoShed;
}

namespace scenes {

struct LevelData;

/// Everything below, under canvas, and the sheds' dispatch panels; call after
/// the train manager and the sheds (with their exit points) are assembled.
/// The level's data chooses the panel forms.
void AddDispatchHud(eng::World& world, eng::Object& canvas, const LevelData& level);

/// The selected-train panel, authored invisible; usePanel picks the form.
eng::Object& AddTrainPanel(eng::Object& canvas, bool usePanel, bool useIndicators);
/// The bubble at the screen border for events of trains off screen.
eng::Object& AddEventIndicator(eng::Object& canvas);
/// Arrows from a train or shed to its platform and exit, and the platform's marker.
eng::Object& AddTrainGuide(eng::Object& canvas);
/// The magnifier camera (a root object) and its window under canvas; returns the window.
eng::Object& AddMagnifier(eng::World& world, eng::Object& canvas);
/// A radial gauge over a slow-down button, filling with its time or cooldown.
eng::Object& AddSlowMoGauge(eng::Object& button);

/// The older shed panel: the queue position by position.
eng::Template OlderDispatchPanelTemplate();
/// Creates an older panel for the shed; call after the shed's exit points are set.
void AddOlderDispatchPanel(eng::World& world, plovik::LocoShed& shed);

/// On a shed's object: gives the shed its older panel when the scene starts,
/// once the shed builder has made the shed and its exit points and the camera
/// and canvas the panel follows them by are there.
class OlderPanelPlacer : public eng::Component {
 protected:
  void OnStart() override;
};

/// Sizes of the older panel in canvas units: with its list open, collapsed
/// to its note, and with its send controls.
inline constexpr glm::vec2 kOlderPanelSize{330, 120};
inline constexpr glm::vec2 kOlderBaseSize{96, 96};
inline constexpr glm::vec2 kOlderSendSize{200, 96};
/// Queue positions the older panel shows.
inline constexpr int kOlderPanelPositions = 3;

}  // namespace scenes
