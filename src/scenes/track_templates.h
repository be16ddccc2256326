#pragma once
// The track network of a level as the player sees it: pencil rails with
// sleepers, drawn switches and signals, buffer stops, the route lines, the
// rail-point menu and the floating panels, on a paper play area.

#include "engine/core/world.h"
#include "engine/spline/extruder.h"

#include <glm/glm.hpp>

#include <memory>
#include <vector>

namespace eng {
class Canvas;
class Mesh;
class Object;
struct Material;
}  // namespace eng

namespace plovik {
class BuildManager;
class PlayPolygon;
}  // namespace plovik

namespace scenes {

struct TrackSceneOptions {
  /// Outline of the play area, (x, z) corners in either winding.
  std::vector<glm::vec2> playArea{{-200, -200}, {200, -200}, {200, 200}, {-200, 200}};
  /// Height of the build surface (the top of the play area).
  float surfaceHeight = 0;
  /// Canvas for the menu, panels and gauge; one is made when null.
  eng::Canvas* canvas = nullptr;
  /// Whether the scene has a day and night: only then do signals light up.
  bool dayNight = false;
};

/// Materials and shapes shared by every piece of track.
struct TrackLook {
  std::shared_ptr<eng::Material> rail;      ///< pencil rails with sleepers
  std::shared_ptr<eng::Material> error;     ///< red pencil: a bad piece
  std::shared_ptr<eng::Material> selected;  ///< highlighter band
  std::shared_ptr<eng::Material> invisible;
  std::shared_ptr<eng::Material> graphite;  ///< flat pencil for lines
  std::shared_ptr<eng::Material> marks;     ///< white: marks carry their colour per vertex
  std::shared_ptr<eng::Material> signalRed;
  std::shared_ptr<eng::Material> signalGreen;
  std::shared_ptr<eng::Material> buffer;
  std::shared_ptr<eng::Material> arrow;
  std::shared_ptr<eng::Material> paper;
  std::shared_ptr<eng::Material> lightPool;                  ///< what a lamp cuts out of the night
  std::vector<std::shared_ptr<eng::Material>> trainColours;  ///< route lines by train colour
  std::shared_ptr<eng::Mesh> signalDisc;
  std::shared_ptr<eng::Mesh> ringDash;  ///< one stroke of the ring round a selected point
  eng::CrossSection railShape;
  eng::CrossSection topLineShape;
  eng::CrossSection bottomLineShape;
};

/// Textures come from the staged art; loaded on first use and again by ReloadLook.
const TrackLook& Look();
/// Loads the look afresh for the running application (AddTrackNetwork does);
/// without a day and night it has no light pool.
void ReloadLook(bool dayNight = false);

/// Track is this wide (world units) and its texture repeats every kTrackTile along it.
inline constexpr float kTrackWidth = 8;
inline constexpr float kTrackTile = 16;

// The templates the build tool instantiates.
eng::Template RailPointTemplate();
eng::Template RailSegmentTemplate();
eng::Template DriveSegmentTemplate();
eng::Template SwitchTemplate();
eng::Template LineRendererTemplate();
eng::Template SignalTemplate();
eng::Template BufferTemplate();

/// A build tool with every template, shape and material set (under an assembly).
plovik::BuildManager& AddBuildManager(eng::World& world);
/// The paper play area with its outline; its top is the build surface.
plovik::PlayPolygon& AddPlayArea(eng::World& world, const std::vector<glm::vec2>& corners, float surfaceHeight);
/// The rail-point menu with its arrow panels, the signal and segment panels and the hold gauge.
void AddTrackPanels(eng::World& world, eng::Canvas& canvas);
/// Everything above, plus the rail container. Call under a World::Assembly.
void AddTrackNetwork(eng::World& world, const TrackSceneOptions& options);

}  // namespace scenes
