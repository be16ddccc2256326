/*
 * Builds the drawn and tappable parts of the track and the tools and panels that edit it. A
 * template pairs a name with a function that fits out an empty root object, and the templates
 * share one look of materials, meshes and cross-sections. AddTrackNetwork is the way in for a
 * scene: it rebuilds that look first, hands materials to the managers it finds, then adds the rail
 * container, build manager, play area, guide lines, cursor and panels. Marks take their colour
 * either from their vertices under a white material or from the material over white vertices.
 */
#include "scenes/track_templates.h"

#include "construction/arch_line.h"
#include "construction/architect.h"
#include "construction/build_helper.h"
#include "construction/build_manager.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/platform/assets.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/spline/spline_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "scenes/environment.h"
#include "scenes/scenery.h"
#include "scenes/widgets.h"
#include "shell/game_manager.h"
#include "toolkit/cg_menu.h"
#include "toolkit/follow_object.h"
#include "toolkit/tween_fwdgo.h"
#include "toolkit/tween_pos_go.h"
#include "track/drive_segment.h"
#include "track/grid_vis_circle.h"
#include "track/play_polygon.h"
#include "track/rail_container.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/rp_menu.h"
#include "track/rp_move.h"
#include "track/rp_mover.h"
#include "track/rp_rot.h"
#include "track/rp_rotator.h"
#include "track/segment_panel.h"
#include "track/signal.h"
#include "track/signal_build.h"
#include "track/signal_panel.h"
#include "track/snapper.h"
#include "track/switch.h"
#include "track/switch_bottom_line.h"
#include "track/switch_dir_vis.h"
#include "track/switch_indicator.h"
#include "track/switch_line.h"
#include "trains/train_manager.h"

#include <glm/gtc/constants.hpp>

#include <cmath>

namespace scenes {
namespace {

// Each kind of track part that can be hit has a layer number of its own, apart from the paper's
// 12; two kinds sharing a number could no longer be told apart by layer.
constexpr int kRailPointLayer = 8;
constexpr int kSwitchLayer = 9;
// Big enough to read the set route with the whole level in view, within the track's width.
constexpr float kSwitchArrowLength = 9;
constexpr float kSwitchArrowWidth = 7;
constexpr int kSignalLayer = 10;
// Taps choose among what they hit by the nearest centre and pass over this
// layer: the paper lies under every switch and signal.
constexpr int kPaperLayer = 12;
// Guide-line dashes: each shape is a stroke followed by a gap, laid along +z.
constexpr float kDashLengths[] = {4.0f, 5.0f, 6.0f};
// A dash of length 5 gets 3 units of stroke and leaves 2 blank.
constexpr float kDashInk = 0.6f;  // share of a dash that is stroke
constexpr float kDashWidth = 0.5f;
constexpr glm::vec4 kGuidePencil{0.23f, 0.23f, 0.24f, 0.55f};
// The build cursor: an arrow on the drawn end, or a ring at the finger with a
// stem whose stretch part is 42.5 long at scale 1.
constexpr float kCursorArrowLength = 6;
constexpr float kCursorArrowWidth = 4;
constexpr float kCursorRing = 5;
constexpr float kCursorStretch = 42.5f;
constexpr float kConnectorOffset = 2;  // connectors sit this far out on the point's right axis
// Has to equal what GroundTile() returns, since the two constants are defined separately; if they
// differ, the paper's grain jumps at the edge of the play area.
constexpr float kPaperTile = 96;       // world units per paper texture, as on the ground beyond the area
constexpr float kMarkLift = 0.3f;      // marks float just over the rails
// The ring round a selected point: strokes along a circle of radius 8.
constexpr float kRingDashLength = 3.2f;
constexpr float kRingDashWidth = 0.45f;
constexpr float kSignalLightPool = 9;  // radius of the paper a signal keeps clear at night
constexpr glm::vec4 kRedPencil{0.80f, 0.17f, 0.14f, 1};
constexpr glm::vec4 kGreenPencil{0.20f, 0.55f, 0.26f, 1};
constexpr glm::vec4 kGraphite{0.23f, 0.23f, 0.24f, 1};
// Route lines by train colour: red, green, blue, yellow, turquoise.
constexpr glm::vec4 kTrainColours[] = {
    {0.80f, 0.17f, 0.14f, 1}, {0.24f, 0.55f, 0.24f, 1}, {0.18f, 0.36f, 0.69f, 1},
    {0.89f, 0.70f, 0.11f, 1}, {0.12f, 0.64f, 0.63f, 1},
};

std::shared_ptr<eng::Material> Plain(glm::vec4 colour) { return ColourMaterial(colour, eng::BlendMode::Alpha); }

std::shared_ptr<eng::Material> Art(const std::string& name, bool repeat) {
  return ArtMaterial(name, eng::BlendMode::Alpha, repeat);
}

// Drawn over the play area whatever its depth (the ground line lies below it).
std::shared_ptr<eng::Material> Overlay(glm::vec4 colour) {
  // Switching off the depth test is not enough by itself: transparent things drawn later could
  // still paint over the line, so it also moves ten places behind the usual transparent queue.
  auto m = Plain(colour);
  m->depthTest = false;
  m->queue = eng::Material::kQueueTransparent + 10;
  return m;
}

// A flat strip across x from -w/2 to w/2, u 0..1, at height y.
eng::CrossSection Strip(float width, float y) {
  eng::CrossSection s;
  s.vertices = {{{-width / 2, y}, {0, 1}, 0}, {{width / 2, y}, {0, 1}, 1}};
  return s;
}

// A flat quad on x-z, textured once, with a colour per vertex.
eng::MeshData Quad(glm::vec2 size, glm::vec3 centre = glm::vec3(0.0f), glm::vec4 colour = glm::vec4(1.0f)) {
  // GroundQuad gives no colours, so one per vertex is added here. Merge depends on that: it joins
  // the arrays end to end, and a mesh with fewer colours than positions would shift the colours of
  // whatever follows it.
  eng::MeshData m = GroundQuad(size);
  for (auto& p : m.positions) p += centre;
  m.colors.assign(m.positions.size(), colour);
  return m;
}

// A flat disc, or ring when inner > 0, of one colour.
eng::MeshData Disc(float outer, float inner, glm::vec4 colour, float y = 0, int steps = 24) {
  eng::MeshData m;
  // Each step adds an outer and an inner vertex, and the loop runs one step further so that the
  // last pair closes the circle: 24 steps give 50 vertices and 48 triangles. With inner at 0 the
  // inner vertices all fall on the centre, and the second triangle of each step has no area.
  for (int i = 0; i <= steps; ++i) {
    float a = glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(steps);
    glm::vec3 d(std::cos(a), 0, std::sin(a));
    m.positions.push_back(d * outer + glm::vec3(0, y, 0));
    m.positions.push_back(d * inner + glm::vec3(0, y, 0));
  }
  for (int i = 0; i < steps; ++i) {
    auto k = static_cast<std::uint32_t>(2 * i);
    m.indices.insert(m.indices.end(), {k, k + 1, k + 2, k + 1, k + 3, k + 2});
  }
  m.normals.assign(m.positions.size(), {0, 1, 0});
  m.uvs.assign(m.positions.size(), {0.5f, 0.5f});
  m.colors.assign(m.positions.size(), colour);
  return m;
}

// A flat arrow pointing along +z: the set route of a switch.
eng::MeshData Arrow(float length, float width) {
  eng::MeshData m;
  // A 9 by 7 arrow has its tip at z = 4.5, a head 7 wide at z = 0 and a stem 2.1 wide that ends at
  // z = -4.5. The stem starts 0.05 inside the head, so no gap shows where they meet.
  const float h = length / 2, stem = width * 0.3f;
  m.positions = {{0, 0, h},         {width / 2, 0, 0}, {-width / 2, 0, 0}, {stem / 2, 0, 0.05f}, {-stem / 2, 0, 0.05f},
                 {stem / 2, 0, -h}, {-stem / 2, 0, -h}};
  m.indices = {0, 1, 2, 3, 4, 5, 4, 6, 5};
  m.normals.assign(m.positions.size(), {0, 1, 0});
  m.uvs.assign(m.positions.size(), {0.5f, 0.5f});
  // White leaves the colour to the material, which the switch arrow needs because its material can
  // change with the train it waits for.
  m.colors.assign(m.positions.size(), glm::vec4(1.0f));
  return m;
}

eng::MeshData Merge(eng::MeshData a, const eng::MeshData& b) {
  // Taken before a grows, because b's indices count from b's own first vertex: after a 50-vertex
  // disc, a quad's index 0 becomes 50.
  auto base = static_cast<std::uint32_t>(a.positions.size());
  a.positions.insert(a.positions.end(), b.positions.begin(), b.positions.end());
  a.normals.insert(a.normals.end(), b.normals.begin(), b.normals.end());
  a.uvs.insert(a.uvs.end(), b.uvs.begin(), b.uvs.end());
  a.colors.insert(a.colors.end(), b.colors.begin(), b.colors.end());
  for (auto i : b.indices) a.indices.push_back(base + i);
  return a;
}

std::shared_ptr<eng::Mesh> MeshOf(eng::MeshData d) { return std::make_shared<eng::Mesh>(std::move(d)); }

eng::MeshRenderer& Draw(eng::Object& o, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material) {
  auto& r = o.Add<eng::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetMaterial(std::move(material));
  return r;
}

eng::Object& Child(eng::Object& parent, const std::string& name, glm::vec3 local = glm::vec3(0.0f)) {
  eng::Object& o = parent.GetWorld().Create(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(local);
  return o;
}

// The extruding child of a piece of track or a route line.
eng::SplineExtruder& Generator(eng::Object& parent, float vTiling, bool withRenderer,
                               const std::shared_ptr<eng::Material>& material) {
  eng::Object& gen = Child(parent, "generator");
  auto& ex = gen.Add<eng::SplineExtruder>();
  // The extruder's current options are read, changed in three places and set back, so the rest
  // keep their values.
  eng::ExtrudeOptions o = ex.Options();
  o.vTiling = vTiling;
  o.ringSpacing = 2;
  o.mergeStraight = true;
  ex.SetOptions(o);
  ex.SetMaterial(material);
  // LineBody passes false here: it puts a renderer with the invisible material on the line's root
  // instead.
  if (withRenderer) gen.Add<eng::MeshRenderer>().SetMaterial(material);
  return ex;
}

void BuildLook(TrackLook& l, bool dayNight) {
  // Expects an empty look, as the train colours below are appended: filling the same look twice
  // would leave ten of them.
  l.rail = Art("world/track", true);
  l.error = Art("world/track_error", true);
  l.selected = Art("world/track_selected", true);
  l.invisible = Plain(glm::vec4(0.0f));
  l.graphite = Plain(kGraphite);
  l.marks = Plain(glm::vec4(1.0f));
  l.signalRed = Art("world/signal_red", false);
  l.signalGreen = Art("world/signal_green", false);
  l.buffer = Art("world/buffer_stop", false);
  l.arrow = Art("world/switch_arrow", false);
  l.paper = Art("world/paper", true);
  // Stays null without day and night, and SignalTemplate hands it to MakeLamp either way.
  if (dayNight) l.lightPool = LightPoolMaterial();
  // Art gives a blended material that writes no depth; for opaque paper both settings have to
  // change together.
  l.paper->blend = eng::BlendMode::Opaque;
  l.paper->depthWrite = true;
  for (glm::vec4 c : kTrainColours) l.trainColours.push_back(Plain(c));
  // The lamp disc of a signal in build mode and the post foot under it.
  l.signalDisc = MeshOf(Merge(Disc(2.2f, 1.5f, kGraphite, 0.4f), Quad({0.8f, 2.5f}, {0, 0.35f, -2.8f}, kGraphite)));
  l.ringDash = MeshOf(Quad({kRingDashWidth, kRingDashLength}, glm::vec3(0.0f), kGraphite));
  l.railShape = Strip(kTrackWidth, 0.05f);
  // A narrow pencil band raised over the track, and a wider one on the ground.
  l.topLineShape = Strip(1.2f, 0);
  l.bottomLineShape = Strip(3.0f, 0);
}

}  // namespace

namespace {
TrackLook& LookStore() {
  // One object for the whole run: a reference from Look() stays valid across a reload, but what it
  // refers to changes.
  static TrackLook look;
  return look;
}
bool& LookLoaded() {
  static bool loaded = false;
  return loaded;
}
}  // namespace

const TrackLook& Look() {
  // Covers a template used before any scene has loaded the look; it then gets the default for
  // dayNight, not a scene's choice.
  if (!LookLoaded()) ReloadLook();
  return LookStore();
}

void ReloadLook(bool dayNight) {
  // Clears everything first, so that neither the train colours nor a light pool carry over from
  // the last scene. Materials and meshes already handed out live on through their own shared
  // pointers.
  LookStore() = TrackLook{};
  BuildLook(LookStore(), dayNight);
  LookLoaded() = true;
}

eng::Template RailPointTemplate() {
  return {"RailPoint", [](eng::Object& root) {
            const TrackLook& l = Look();
            root.SetLayer(kRailPointLayer);
            // Tall enough to catch rays cast from high above the build surface.
            auto& box = root.Add<eng::BoxCollider>();
            box.SetSize({9, 6, 9});
            auto ok = MeshOf(Disc(1.6f, 0.9f, kGraphite, kMarkLift));
            auto error = MeshOf(Merge(Disc(2.2f, 0, kRedPencil, kMarkLift), Disc(2.9f, 2.4f, kRedPencil, kMarkLift)));
            auto open = MeshOf(Disc(0.9f, 0, kRedPencil, kMarkLift));
            auto joined = MeshOf(Disc(0.9f, 0, kGraphite, kMarkLift));
            for (int side = 0; side < 2; ++side) {
              // Side 0 sits at x = +2 turned by 90 degrees and side 1 at x = -2 turned by 270, so
              // the forward axis of each connector points away from the rail point's centre.
              eng::Object& c =
                  Child(root, side == 0 ? "con0" : "con1", {side == 0 ? kConnectorOffset : -kConnectorOffset, 0, 0});
              c.GetTransform().SetLocalEulerAngles({0, side == 0 ? 90.0f : 270.0f, 0});
              auto& marker = Draw(c, joined, l.marks);
              // Only the drawing is off: the connector's object stays active. The connector is
              // handed both meshes, the graphite dot as g and the red one as r.
              marker.SetEnabled(false);
              auto& con = c.Add<plovik::RPConnector>();
              con.g = joined;
              con.r = open;
              eng::Object& ind = Child(c, "switchIndicator", {0, kMarkLift, 0});
              Draw(ind, MeshOf(Disc(1.3f, 0.8f, kGraphite, 0)), l.marks);
              ind.SetActive(false);
            }
            eng::Object& centre = Child(root, "center");
            auto& cr = Draw(centre, ok, l.marks);
            eng::Object& snap = Child(root, "snapper");
            Draw(snap, MeshOf(Disc(1, 0.9f, kGraphite, 0)), l.invisible);
            snap.Add<plovik::Snapper>();
            eng::Object& ring = Child(snap, "ring", {0, kMarkLift, 0});
            // The dash recipe captures nothing and asks Look() when a dash is made, so it does not
            // depend on anything local to this function.
            ring.Add<plovik::GridVisCircle>().baseLine = {
                "dash", [](eng::Object& dash) { Draw(dash, Look().ringDash, Look().marks); }};
            eng::Object& rot = Child(root, "rotator");
            // The colliders of the rotator and the mover start switched off, so neither can take a
            // ray meant for the root's box until it is enabled.
            rot.Add<eng::BoxCollider>().SetEnabled(false);
            rot.Add<plovik::RPRotator>();
            eng::Object& mov = Child(root, "mover");
            mov.Add<eng::BoxCollider>().SetEnabled(false);
            mov.Add<plovik::RPMover>();
            eng::Object& rm = Child(root, "rmLine");
            rm.SetActive(false);
            // Comes after the children because it is given the addresses of parts made above: the
            // box, the centre's renderer and the rmLine object.
            auto& rp = root.Add<plovik::RailPoint>();
            rp.bc = &box;
            rp.ok = ok;
            rp.error = error;
            rp.center = &cr;
            rp.rmLine = &rm;
          }};
}

eng::Template RailSegmentTemplate() {
  return {"RailSegment", [](eng::Object& root) {
            const TrackLook& l = Look();
            Child(root, "spline").Add<eng::SplineComponent>();
            // The tiling is in repeats per world unit, so 1 / kTrackTile lays the track picture
            // once over every kTrackTile units.
            auto& ex = Generator(root, 1.0f / kTrackTile, true, l.rail);
            ex.SetTo(0);
            root.Add<plovik::RailSegment>();
          }};
}

eng::Template DriveSegmentTemplate() {
  return {"DriveSegment", [](eng::Object& root) { root.Add<plovik::DriveSegment>(); }};
}

namespace {
void LineBody(eng::Object& root, bool ground) {
  // Shared by the free route line and the line on the ground under a switch; the flag decides
  // nothing but which component goes on the root.
  const TrackLook& l = Look();
  Generator(root, 1.0f / kTrackTile, false, l.graphite);
  root.Add<eng::MeshRenderer>().SetMaterial(l.invisible);
  if (ground)
    root.Add<plovik::SwitchBottomLine>();
  else
    root.Add<plovik::SwitchLine>();
}
}  // namespace

eng::Template LineRendererTemplate() {
  return {"Line", [](eng::Object& root) { LineBody(root, false); }};
}

eng::Template SwitchTemplate() {
  return {"Switch", [](eng::Object& root) {
            const TrackLook& l = Look();
            root.SetLayer(kSwitchLayer);
            root.Add<eng::BoxCollider>().SetSize({12, 6, 12});
            eng::Object& sel = Child(root, "dirSelector", {0, kMarkLift, 0});
            // Turns off the ring's renderer and not its object: the indicator arrow is a child of
            // the selector and would vanish along with an inactive parent.
            Draw(sel, MeshOf(Disc(3.2f, 2.6f, kGraphite, 0)), l.marks).SetEnabled(false);
            // The arrow pointing along the set route.
            eng::Object& ind = Child(sel, "indicator");
            // Drawn in the switch's own material, or the colour of the train it waits for.
            Draw(ind, MeshOf(Arrow(kSwitchArrowLength, kSwitchArrowWidth)), l.graphite);
            auto& si = ind.Add<plovik::SwitchIndicator>();
            si.fixedTF = 0.1f;
            si.tpg = &ind.Add<plovik::TweenPosGO>();
            si.tfg = &ind.Add<plovik::TweenFWDGO>();
            eng::Object& bottom = Child(root, "bottomLine");
            LineBody(bottom, true);
            eng::Object& vis = Child(root, "dirVis", {0, kMarkLift, 0});
            Draw(vis, MeshOf(Disc(1.2f, 0, kGraphite, 0)), l.marks).SetEnabled(false);
            vis.Add<plovik::SwitchDirVis>();
            auto& sw = root.Add<plovik::Switch>();
            sw.baseMat = l.graphite;
            // Graphite at 0.45 alpha, so the track under it shows through, and as an overlay it is
            // not hidden by depth.
            sw.dirPrev = Overlay(glm::vec4(kGraphite.x, kGraphite.y, kGraphite.z, 0.45f));
            sw.dirSelector = &sel;
          }};
}

eng::Template SignalTemplate() {
  return {"Signal", [](eng::Object& root) {
            const TrackLook& l = Look();
            root.SetLayer(kSignalLayer);
            auto& box = root.Add<eng::BoxCollider>();
            box.SetSize({7, 6, 9});
            // Moved back so that the box takes in the post foot as well as the lamp: it spans z
            // from -5.5 to 3.5, while the lamp disc and foot span -4.05 to 2.2.
            box.SetCentre({0, 0, -1});
            eng::Object& body = Child(root, "body", {0, 0, 0});
            // Starts without a mesh. The signal reaches this renderer through childFilter, and the
            // red and green lamp meshes are kept by the build manager.
            auto& disc = Draw(body, nullptr, l.marks);
            eng::Object& g = Child(root, "g", {0, 0.6f, 0});
            Draw(g, MeshOf(Quad({7, 7})), l.signalGreen);
            // Both aspect pictures start inactive, although red is set below, so neither shows
            // until its object is activated.
            g.SetActive(false);
            eng::Object& r = Child(root, "r", {0, 0.6f, 0});
            Draw(r, MeshOf(Quad({7, 7})), l.signalRed);
            r.SetActive(false);
            // At night a little light keeps the aspect readable.
            MakeLamp(Child(root, "lamp", {0, 0, 0}), l.lightPool, kSignalLightPool);
            auto& s = root.Add<plovik::Signal>();
            s.red = true;
            s.bc = &box;
            s.childFilter.emplace_back(&disc);
            s.g = &g;
            s.r = &r;
          }};
}

eng::Template BufferTemplate() {
  // The art's beam is at its top (+z): forward points into the track.
  return {"Buffer", [](eng::Object& root) {
            // A square as wide as the track, lifted to 0.15 so that it lies over the rail strip at
            // 0.05.
            Draw(Child(root, "picture", {0, 0.15f, 0}), MeshOf(Quad({kTrackWidth, kTrackWidth})), Look().buffer);
          }};
}

plovik::BuildManager& AddBuildManager(eng::World& world) {
  const TrackLook& l = Look();
  auto& bm = world.Create("BuildManager").Add<plovik::BuildManager>();
  bm.baseRailPoint = RailPointTemplate();
  bm.baseRailSegment = RailSegmentTemplate();
  bm.baseDriveSegment = DriveSegmentTemplate();
  bm.baseRRSwitch = SwitchTemplate();
  bm.baseSignal = SignalTemplate();
  bm.baseBuffer = BufferTemplate();
  bm.baseLineRenderer = LineRendererTemplate();
  bm.baseRailShape = l.railShape;
  bm.baseTopLineShape = l.topLineShape;
  bm.baseBottomLineShape = l.bottomLineShape;
  bm.segmentBaseMaterial = l.rail;
  bm.segmentErrorMaterial = l.error;
  // The coloured disc has radius 1.5, the inner radius of the ring in signalDisc, so it fills the
  // hole exactly. Both lie at height 0.4; a larger disc would overlap the ring in the same plane.
  bm.signalRedMesh = MeshOf(Merge(Disc(1.5f, 0, kRedPencil, 0.4f), l.signalDisc->Data()));
  bm.signalGreenMesh = MeshOf(Merge(Disc(1.5f, 0, kGreenPencil, 0.4f), l.signalDisc->Data()));
  return bm;
}

plovik::PlayPolygon& AddPlayArea(eng::World& world, const std::vector<glm::vec2>& corners, float surfaceHeight) {
  eng::Object& o = world.Create("PlayArea");
  o.SetLayer(kPaperLayer);
  // The play area scales its texture by its own tiling; divide that out, so
  // that its paper has the grain and grid of the paper around it.
  const auto [lo, hi] = OutlineBox(corners);
  // The tiling comes from the diagonal of the outline's box. If it were 4, a corner at x = 192
  // would get u = 192 / 384 = 0.5, and the play area's own scaling brings that to 2, the same as
  // 192 / 96 on the outer ground.
  const float tiling = plovik::PlayPolygon::TilingFor(glm::distance(lo, hi));
  eng::MeshData mesh = GroundPolygon(corners, surfaceHeight, kPaperTile * tiling);
  // Wrecks land on the paper; the trains' kinematic boxes riding over it have
  // nothing to learn from touching it.
  auto& ground = o.Add<eng::MeshCollider>();
  ground.SetFreeBodiesOnly(true);
  // The collider has to get the mesh before the renderer does, because the renderer's line below
  // moves the mesh's contents away.
  ground.SetMesh(mesh);
  auto& r = o.Add<eng::MeshRenderer>();
  r.mesh = std::make_shared<eng::Mesh>(std::move(mesh));
  // A copy, so that marking this paper as still leaves the shared material in the look as it was.
  auto paper = std::make_shared<eng::Material>(*Look().paper);
  paper->still = true;
  r.SetMaterial(paper);
  // The level's outline in pencil, just over the paper.
  std::vector<glm::vec2> loop = corners;
  // Repeats the first corner at the end, or the pencil line would miss its last side: four corners
  // become five points and four stretches. An empty outline is left alone, since it has no first
  // corner to read.
  if (!loop.empty()) loop.push_back(loop.front());
  eng::Object& edge = world.Create("PlayAreaOutline", &o.GetTransform());
  Draw(edge, MeshOf(GroundStrip(loop, 1.2f, surfaceHeight + 0.02f, 8)), Look().graphite);
  return o.Add<plovik::PlayPolygon>();
}

namespace {

// A flat stroke along +z from the origin.
eng::MeshData Stroke(float length, float width, glm::vec4 colour) {
  // Quad is centred, so it is pushed forward by half its length: a stroke of 2.4 runs from z = 0
  // to z = 2.4.
  return Quad({width, length}, {0, 0, length / 2}, colour);
}

eng::Template DashTemplate(float length) {
  // The length is captured by value, because the recipe runs after the loop in AddGuideLines that
  // supplied it has ended.
  return {"dash", [length](eng::Object& root) {
            Draw(Child(root, "stroke"), MeshOf(Stroke(length * kDashInk, kDashWidth, glm::vec4(1.0f))),
                 Look().graphite);
          }};
}

void AddGuideLines(eng::World& world) {
  eng::Object& o = world.Create("Architect");
  auto& a = o.Add<plovik::Architect>();
  a.baseLine = {"ArchLine", [](eng::Object& root) {
                  auto& line = root.Add<plovik::ArchLine>();
                  for (float l : kDashLengths) {
                    // The two lists go together by index: each dash recipe is matched by its full
                    // length, gap included, so both have to grow in step.
                    line.lineVisObjs.push_back(DashTemplate(l));
                    line.lineVisLength.push_back(l);
                  }
                }};
}

void AddBuildCursor(eng::World& world) {
  eng::Object& o = world.Create("BuildHelper");
  auto& bh = o.Add<plovik::BuildHelper>();
  eng::Object& all = Child(o, "all");
  eng::Object& arrow = Child(all, "arrow");
  eng::MeshData pointer = Arrow(kCursorArrowLength, kCursorArrowWidth);
  // The cursor is drawn in the white marks material, so the arrow's white vertices have to be
  // recoloured or it would come out white on the paper.
  pointer.colors.assign(pointer.positions.size(), kGraphite);
  Draw(arrow, MeshOf(std::move(pointer)), Look().marks);
  eng::Object& circle = Child(all, "circle");
  // The stem is 37.5 long and centred at z = 23.75, so it runs from the ring's outer edge at 5 to
  // 42.5, the full stretch length.
  Draw(circle,
       MeshOf(Merge(Disc(kCursorRing, kCursorRing - 0.8f, kGraphite),
                    Quad({0.6f, kCursorStretch - kCursorRing}, {0, 0, (kCursorStretch + kCursorRing) / 2}, kGraphite))),
       Look().marks);
  // Both the circle and the group holding it start inactive: activating the group alone brings up
  // the arrow without the ring.
  circle.SetActive(false);
  all.SetActive(false);
  bh.all = &all;
  bh.arrow = &arrow;
  bh.circle = &circle;
}

}  // namespace

void AddTrackPanels(eng::World& world, eng::Canvas& canvas) {
  namespace w = widgets;
  eng::Object& root = canvas.GetObject();
  // The rail-point menu: six round buttons in a row on a card.
  eng::Image& card = w::Card(root, "RPMenu", {0, 0}, {470, 96});
  eng::Object& menuObj = card.GetObject();
  // The group starts out letting raycasts through, so a card that is not in use does not swallow
  // taps meant for the track under it. The other panels here do the same.
  w::Group(menuObj, 0, false).blocksRaycasts = false;
  auto& fo = menuObj.Add<plovik::FollowObject>();
  auto& menu = menuObj.Add<plovik::RPMenu>();
  menu.fo = &fo;
  menu.selectedSprite = std::make_shared<eng::Sprite>(w::Art("ui/button_round_on"));
  menu.defaultSprite = std::make_shared<eng::Sprite>(w::Art("ui/button_round"));
  menu.warningSprite = std::make_shared<eng::Sprite>(w::Art("ui/button_round_warn"));
  const char* icons[] = {"restart", "arrow", "lock", "close", "goal_marker", "ring"};
  // Matched with the icons by position, so the two lists have to be reordered together; the lock,
  // for example, belongs to the buffer button.
  eng::Ref<eng::Button>* slots[] = {&menu.rotateButton,  &menu.moveButton, &menu.bufferButton,
                                    &menu.destroyButton, &menu.camButton,  &menu.snapButton};
  for (int i = 0; i < 6; ++i) {
    // Buttons 68 wide at steps of 75 leave gaps of 7; the offsets run from 48 to 423 on a card 470
    // wide.
    eng::Button& b = w::IconButton(menuObj, std::string("rp_") + icons[i], icons[i], {0, 0.5f}, 68,
                                   {48 + 75.0f * static_cast<float>(i), 0});
    *slots[i] = &b;
  }
  // The listeners can be added only now that the loop has filled the slots they go through. Each
  // one holds a Ref and tests it, so a click does nothing once that Ref is empty.
  menu.rotateButton->onClick.AddListener([m = eng::Ref<plovik::RPMenu>(&menu)] {
    if (m) m->ToggleRotation();
  });
  menu.moveButton->onClick.AddListener([m = eng::Ref<plovik::RPMenu>(&menu)] {
    if (m) m->ToggleMovement();
  });
  menu.bufferButton->onClick.AddListener([m = eng::Ref<plovik::RPMenu>(&menu)] {
    if (m) m->ToggleBuffer();
  });
  menu.destroyButton->onClick.AddListener([m = eng::Ref<plovik::RPMenu>(&menu)] {
    if (m) m->ToggleDestroy();
  });
  menu.camButton->onClick.AddListener([m = eng::Ref<plovik::RPMenu>(&menu)] {
    if (m) m->ToggleCamPoint();
  });
  menu.snapButton->onClick.AddListener([m = eng::Ref<plovik::RPMenu>(&menu)] {
    if (m) m->ToggleSnapping();
  });

  // Hold-to-nudge arrows (+z, +x, -z, -x) and the two turn arrows.
  eng::Object& moveObj = w::Node(root, "RP_Move", {0.5f, 0}, {240, 240}, {0, 170});
  w::Group(moveObj, 0, false).blocksRaycasts = false;
  auto& mv = moveObj.Add<plovik::RP_Move>();
  // The index ties three things together: where the button sits, how its arrow is turned and the
  // direction number passed to Move. Index 1, for example, is the right-hand button, turned by -90
  // degrees, for +x.
  const glm::vec2 at[] = {{0, 80}, {80, 0}, {0, -80}, {-80, 0}};
  const float turn[] = {0, -90, 180, 90};
  for (int i = 0; i < 4; ++i) {
    eng::Button& b = w::IconButton(moveObj, "move_" + std::to_string(i), "arrow", {0.5f, 0.5f}, 72, at[i]);
    b.GetObject().GetTransform().SetLocalEulerAngles({0, 0, turn[i]});
    b.onPress.AddListener([m = eng::Ref<plovik::RP_Move>(&mv), i] {
      if (m) m->Move(i);
    });
    // Pressing starts the movement and letting go stops it, so each button needs both listeners.
    b.onRelease.AddListener([m = eng::Ref<plovik::RP_Move>(&mv)] {
      if (m) m->Stop();
    });
  }
  // Takes the same place on the canvas as the move pad, so the two are meant to be shown in turn.
  eng::Object& rotObj = w::Node(root, "RP_Rot", {0.5f, 0}, {240, 100}, {0, 170});
  w::Group(rotObj, 0, false).blocksRaycasts = false;
  auto& rt = rotObj.Add<plovik::RP_Rot>();
  for (int i = 0; i < 2; ++i) {
    eng::Button& b = w::IconButton(rotObj, i == 0 ? "rot_cw" : "rot_ccw", i == 0 ? "next" : "prev", {0.5f, 0.5f}, 72,
                                   {i == 0 ? 70.0f : -70.0f, 0});
    // Here 0 is the clockwise button on the right and 1 the counter-clockwise one on the left.
    b.onPress.AddListener([m = eng::Ref<plovik::RP_Rot>(&rt), i] {
      if (m) m->Rot(i);
    });
    b.onRelease.AddListener([m = eng::Ref<plovik::RP_Rot>(&rt)] {
      if (m) m->Stop();
    });
  }

  // The panels of a selected signal and a selected segment: one remove button each.
  for (int k = 0; k < 2; ++k) {
    // The two cards look alike and differ in the component they carry and in what the button
    // calls: Cancel for the signal, Remove for the segment.
    eng::Image& p = w::Card(root, k == 0 ? "SignalPanel" : "SegmentPanel", {0, 0}, {96, 96});
    w::Group(p.GetObject(), 0, false).blocksRaycasts = false;
    auto& follow = p.GetObject().Add<plovik::FollowObject>();
    eng::Button& remove = w::IconButton(p.GetObject(), "remove", "close", {0.5f, 0.5f}, 72);
    if (k == 0) {
      auto& sp = p.GetObject().Add<plovik::SignalPanel>();
      sp.fo = &follow;
      remove.onClick.AddListener([m = eng::Ref<plovik::SignalPanel>(&sp)] {
        if (m) m->Cancel();
      });
    } else {
      auto& sp = p.GetObject().Add<plovik::SegmentPanel>();
      sp.fo = &follow;
      remove.onClick.AddListener([m = eng::Ref<plovik::SegmentPanel>(&sp)] {
        if (m) m->Remove();
      });
    }
  }

  // The hold gauge: two radial fills over the ring.
  eng::Object& gauge = w::Node(root, "SignalBuild", {0, 0}, {96, 96});
  w::Group(gauge, 0, false).blocksRaycasts = false;
  auto& cgm = gauge.Add<plovik::CGMenu>();
  cgm.speed = 4;
  // Neither the ring nor the fills are raycast targets, so the gauge cannot come between the
  // finger and the track while it is held.
  w::Picture(gauge, "ring", "icons/ring", {0.5f, 0.5f}, {96, 96}).raycastTarget = false;
  auto& sb = gauge.Add<plovik::SignalBuild>();
  sb.cgm = &cgm;
  sb.rt = gauge.Get<eng::RectTransform>();
  for (int k = 0; k < 2; ++k) {
    eng::Image& f = w::Picture(gauge, k == 0 ? "fillA" : "fillB", "world/signal_green", {0.5f, 0.5f}, {80, 80});
    f.type = eng::ImageType::Filled;
    f.fillMethod = eng::FillMethod::Radial360;
    // One fill grows clockwise and the other counter-clockwise, both from nothing.
    f.fillClockwise = k == 0;
    f.SetFillAmount(0);
    f.raycastTarget = false;
    (k == 0 ? sb.fA : sb.fB) = &f;
  }
  (void)world;
}

void AddTrackNetwork(eng::World& world, const TrackSceneOptions& options) {
  // Has to come before everything below, which takes its materials and meshes from the look.
  ReloadLook(options.dayNight);  // textures belong to the running application
  const TrackLook& l = Look();
  // The managers are optional: where one is missing, its materials are skipped and the rest of the
  // network is still built.
  if (auto* gm = world.FindComponent<plovik::GameManager>(true)) {
    gm->railMat = l.rail;
    // A material that is already set is kept; the guide pencil only fills a gap.
    if (!gm->levelAtlas) gm->levelAtlas = Plain(kGuidePencil);
  }
  if (auto* tm = world.FindComponent<plovik::TrainManager>(true)) {
    tm->singleColorMats = l.trainColours;
    // Emptied first because the loop appends, and a second call would otherwise double the list.
    // It keeps the order of kTrainColours, so an index means the same colour here as in
    // singleColorMats.
    tm->switchLineMats.clear();
    for (glm::vec4 c : kTrainColours) tm->switchLineMats.push_back(Overlay(c));
    tm->invisibleMat = l.invisible;
  }
  eng::Object& container = world.Create("RailContainer");
  container.Add<plovik::RailContainer>();
  AddBuildManager(world);
  AddPlayArea(world, options.playArea, options.surfaceHeight);
  AddGuideLines(world);
  AddBuildCursor(world);
  eng::Canvas* canvas = options.canvas;
  // A scene may pass its own canvas for the panels; without one, a canvas is made just for them.
  if (!canvas) {
    canvas = &widgets::Canvas(world, "TrackCanvas", 5);
    canvas->GetObject().Add<eng::RectTransform>();  // followers read the canvas size through it
  }
  AddTrackPanels(world, *canvas);
}

}  // namespace scenes
