#include "scenes/train_templates.h"

#include "construction/shed_builder.h"
#include "engine/audio/audio_source.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"
#include "engine/platform/assets.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/texture.h"
#include "scenes/environment.h"
#include "scenes/scenery.h"
#include "toolkit/tween_pos_go.h"
#include "trains/approach_indicator.h"
#include "trains/approach_positioner.h"
#include "trains/coach.h"
#include "trains/coach_axis.h"
#include "trains/door.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/passenger.h"
#include "trains/pgr_manager.h"
#include "trains/platform.h"
#include "trains/scheduler.h"
#include "trains/steamer.h"
#include "trains/stop_steamer.h"
#include "trains/train_container.h"
#include "trains/train_explosion.h"
#include "trains/train_loss.h"
#include "trains/train_manager.h"
#include "trains/train_shadow.h"
#include "trains/train_weaver.h"

#include <cmath>
#include <memory>
#include <string>

namespace scenes {
namespace {

constexpr int kColours = 5;
// Train colours by colour number: red, green, blue, yellow, turquoise.
constexpr glm::vec4 kTrainColours[kColours] = {{0.78f, 0.22f, 0.18f, 1},
                                               {0.24f, 0.55f, 0.23f, 1},
                                               {0.18f, 0.36f, 0.69f, 1},
                                               {0.89f, 0.70f, 0.11f, 1},
                                               {0.12f, 0.64f, 0.63f, 1}};

// The car sheet (trains/sheet.png): 64 px columns, locomotives 0-4, coaches
// 5-9, the plain coach 10, passengers stacked in column 11.
constexpr glm::vec2 kSheetSize{768, 192};
struct Cell {
  glm::vec2 origin;  // top-left, pixels
  glm::vec2 size;
};
Cell LocoCell(int i) { return {{64.0f * i, 0}, {64, 192}}; }
Cell CoachCell(int i) { return {{64.0f * (5 + i), 0}, {64, 160}}; }
Cell PlainCoachCell() { return {{640, 0}, {64, 160}}; }
Cell PassengerCell(int i) { return {{704, 32.0f * i}, {32, 32}}; }

// Heights above the track, world units.
constexpr float kBodyHeight = 1.5f;
constexpr float kShadowHeight = 0.1f;  // the shadow rises 0.5 when placed
constexpr float kLampHeight = 1.2f;
constexpr float kHeadlightPool = 7;  // radius of the paper a headlight keeps clear at night
constexpr float kSteamHeight = 3;
constexpr float kMarkerHeight = 7;
constexpr float kShedRoofHeight = 5;
constexpr float kPlatformHeight = 0.4f;
constexpr float kCarMass = 10;

constexpr float kShedWidth = 56;
constexpr float kShedDepth = 84;  // covers the whole exit track behind the mouth
/// The box starts this far behind the mouth, so that track joined there stays clear of it.
constexpr float kMouthClear = 0.5f;
constexpr float kPlatformWidthPerLength = 0.25f;
constexpr float kTrackBesidePlatform = 2.5f;  // track centre beyond the platform's edge
constexpr float kTrackOverhang = 10;          // track beyond each end of the walkway
// The platform stands this much above the build surface once the level starts;
// its tracks stay on the surface.
constexpr float kPlatformRise = 2.15f;

struct Art {
  std::shared_ptr<eng::Material> sheet, shadow, halo, lightPool, steam, explosion, flash, stain, marker[kColours],
      markerDisc[kColours];
  std::shared_ptr<eng::Mesh> shed, platformArt, haloQuad, explosionQuad, stainQuad, markerQuad;
  std::shared_ptr<eng::Mesh> locoShadow, coachShadow;
};

std::shared_ptr<eng::Material> Picture(const std::string& art, eng::BlendMode blend, glm::vec4 colour = glm::vec4(1)) {
  auto m = ArtMaterial(art, blend);
  m->color = colour;
  return m;
}

std::shared_ptr<eng::Material> Flat(glm::vec4 colour) {
  return ColourMaterial(colour, colour.w < 1 ? eng::BlendMode::Alpha : eng::BlendMode::Opaque);
}

/// A flat rectangle facing up, x from -w/2 to w/2 and z from zBack to zFront,
/// showing a cell of the car sheet with its top at zFront.
std::shared_ptr<eng::Mesh> SheetQuad(Cell c, float w, float zFront, float zBack, float y) {
  const float u0 = (c.origin.x + 0.5f) / kSheetSize.x, u1 = (c.origin.x + c.size.x - 0.5f) / kSheetSize.x;
  const float vTop = 1 - (c.origin.y + 0.5f) / kSheetSize.y;
  const float vBottom = 1 - (c.origin.y + c.size.y - 0.5f) / kSheetSize.y;
  eng::MeshData m;
  m.positions = {{-w / 2, y, zBack}, {w / 2, y, zBack}, {w / 2, y, zFront}, {-w / 2, y, zFront}};
  m.normals.assign(4, {0, 1, 0});
  m.uvs = {{u0, vBottom}, {u1, vBottom}, {u1, vTop}, {u0, vTop}};
  m.indices = {0, 2, 1, 0, 3, 2};
  return std::make_shared<eng::Mesh>(std::move(m));
}

std::shared_ptr<eng::Mesh> Quad(glm::vec2 size, glm::vec2 centre = glm::vec2(0), float y = 0) {
  eng::MeshData m = GroundQuad(size);
  for (auto& p : m.positions) p += glm::vec3(centre.x, y, centre.y);
  return std::make_shared<eng::Mesh>(std::move(m));
}

eng::Object& Child(eng::Object& parent, const char* name, glm::vec3 at = glm::vec3(0)) {
  eng::Object& o = parent.GetWorld().Create(name, &parent.GetTransform());
  o.GetTransform().SetLocalPosition(at);
  return o;
}

eng::MeshRenderer& Draw(eng::Object& o, std::shared_ptr<eng::Mesh> mesh, std::shared_ptr<eng::Material> material) {
  auto& r = o.Add<eng::MeshRenderer>();
  r.mesh = std::move(mesh);
  r.SetMaterial(std::move(material));
  return r;
}

// The pictures of the level being built: made afresh by AddTrainSystems, as
// textures belong to the renderer of the moment.
std::shared_ptr<Art>& CurrentArt() {
  static std::shared_ptr<Art> art;
  return art;
}

std::shared_ptr<Art> MakeArt(bool dayNight) {
  auto made = std::make_shared<Art>();
  Art& art = *made;
  {
    art.sheet = Picture("trains/sheet", eng::BlendMode::Alpha);
    art.shadow = Picture("trains/sheet", eng::BlendMode::Alpha, {0.15f, 0.14f, 0.13f, 0.28f});
    art.halo = Picture("fx/halo", eng::BlendMode::Additive, {1.0f, 0.86f, 0.55f, 0.55f});
    if (dayNight) art.lightPool = LightPoolMaterial();
    art.steam = Picture("fx/steam", eng::BlendMode::Alpha);
    art.explosion = Picture("fx/explosion", eng::BlendMode::Alpha);
    art.flash = Picture("fx/halo", eng::BlendMode::Additive, {1.0f, 0.65f, 0.3f, 1});
    art.stain = Picture("fx/stain", eng::BlendMode::Alpha);
    for (int i = 0; i < kColours; ++i) {
      art.marker[i] = Picture("icons/goal_marker", eng::BlendMode::Alpha);
      art.marker[i]->queue = eng::Material::kQueueTransparent + 101;  // over trains and sheds
      art.markerDisc[i] = Picture("fx/halo", eng::BlendMode::Alpha, kTrainColours[i]);
      art.markerDisc[i]->queue = eng::Material::kQueueTransparent + 100;
    }
    art.shed = Quad({kShedWidth, kShedDepth}, {0, -kShedDepth / 2}, kShedRoofHeight);
    // The platform picture is long along its v; the walkway runs along x.
    {
      eng::MeshData m = GroundQuad({1, 1});
      art.platformArt = std::make_shared<eng::Mesh>(std::move(m));
    }
    art.haloQuad = Quad({4, 4});
    art.explosionQuad = Quad({1.6f, 1.6f}, {0, 0}, 0.2f);
    // The stain lies in its own x-y plane: the train turns it to face up.
    {
      eng::MeshData m;
      m.positions = {{-10, -10, 0}, {10, -10, 0}, {10, 10, 0}, {-10, 10, 0}};
      m.normals.assign(4, {0, 0, 1});
      m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
      m.indices = {0, 1, 2, 0, 2, 3};
      art.stainQuad = std::make_shared<eng::Mesh>(std::move(m));
    }
    // The flag's pole stands at (24, 58) of the 64 px icon: put it on the marker's place.
    art.markerQuad = Quad({9, 9}, {9 * (32.0f - 24) / 64, 9 * (58.0f - 32) / 64}, 0);
    art.locoShadow = SheetQuad(LocoCell(0), kCarWidth, 0, -kLocoLength, 0);
    art.coachShadow = SheetQuad(CoachCell(0), kCarWidth, 0, -kCoachLength, 0);
  }
  return made;
}

const Art& Arts() {
  if (!CurrentArt()) CurrentArt() = MakeArt(false);
  return *CurrentArt();
}

void SteamPlume(eng::Object& loco) {
  eng::Object& o = Child(loco, "Steamer", {0, kSteamHeight, -kLocoLength * 40 / 192});
  o.GetTransform().SetLocalEulerAngles({-90, 0, 0});  // emit upwards
  auto& ps = o.Add<eng::ParticleSystem>();
  ps.material = Arts().steam;
  ps.rate = 14;
  ps.lifetime = {1.4f, 2.2f};
  ps.startSpeed = {1.5f, 3};
  ps.startSize = 3.5f;
  ps.radius = 0.4f;
  ps.space = eng::SimulationSpace::World;
  ps.maxParticles = 80;
  o.Add<plovik::Steamer>();
}

void SideSteam(eng::Object& loco) {
  eng::Object& o = Child(loco, "StopSteamer", {0, kBodyHeight, -2});
  for (float side : {1.0f, -1.0f}) {
    eng::Object& s = Child(o, "steam", {side * kCarWidth / 2, 0, 0});
    s.GetTransform().SetLocalEulerAngles({0, side * 90, 0});  // out to the side
    auto& ps = s.Add<eng::ParticleSystem>();
    ps.material = Arts().steam;
    ps.emitting = false;
    ps.lifetime = {1, 2};
    ps.startSpeed = {2, 5};
    ps.startSize = 3;
    ps.radius = 1;
    ps.space = eng::SimulationSpace::World;
    ps.maxParticles = 80;
  }
  o.Add<plovik::StopSteamer>();
}

void Lamps(eng::Object& loco) {
  for (float side : {1.0f, -1.0f}) {
    eng::Object& lamp = Child(loco, "LightObject", {side * 1.8f, kLampHeight, 2});
    Draw(lamp, Arts().haloQuad, Arts().halo);
    MakeLamp(lamp, Arts().lightPool, kHeadlightPool);
  }
}

void Shadow(eng::Object& car, bool locomotive) {
  eng::Object& o = Child(car, "shadow", {0.6f, kShadowHeight, -0.6f});
  auto& r = Draw(o, locomotive ? Arts().locoShadow : Arts().coachShadow, Arts().shadow);
  r.SetEnabled(false);  // shown once placed
  o.Add<plovik::TrainShadow>();
}

/// A car: kinematic trigger body on the train layer, two axes, couplings at
/// both ends, a door on each side; the locomotive also steams and hums.
void BuildCar(eng::Object& root, bool locomotive) {
  const float length = locomotive ? kLocoLength : kCoachLength;
  root.SetLayer(kTrainLayer);
  if (locomotive) root.Add<plovik::Loco>();
  auto& car = root.Add<plovik::Coach>();
  eng::Object& body = Child(root, "body");
  auto& r =
      Draw(body, SheetQuad(locomotive ? LocoCell(0) : CoachCell(0), kCarWidth, 0, -length, kBodyHeight), Arts().sheet);
  car.mr = &r;
  car.mf = &r;
  auto& box = root.Add<eng::BoxCollider>();
  box.SetSize({kCarWidth - 0.5f, 3, length - 1});
  box.SetCentre({0, kBodyHeight, -length / 2});
  box.SetTrigger(true);
  auto& rb = root.Add<eng::Rigidbody>();
  rb.SetKinematic(true);
  rb.SetMass(kCarMass);
  // The front axis is the car's origin: a car is placed where that axis runs.
  car.frontAxis = &Child(root, "frontAxis").Add<plovik::CoachAxis>();
  car.rearAxis = &Child(root, "rearAxis", {0, 0, -(length - 3)}).Add<plovik::CoachAxis>();
  car.frontCon = Child(root, "frontCon");
  car.rearCon = Child(root, "rearCon", {0, 0, -length});
  for (int side = 0; side < 2; ++side)
    Child(root, "door", {side == 0 ? kCarWidth / 2 : -kCarWidth / 2, 0, -length / 2}).Add<plovik::Door>().sideID = side;
  Shadow(root, locomotive);
  if (!locomotive) return;
  SteamPlume(root);
  SideSteam(root);
  Lamps(root);
  root.Add<eng::AudioSource>();
}

/// A crash: a burst of flame pictures under a flaring light.
void BuildExplosion(eng::Object& root, bool force, float size) {
  auto& e = root.Add<plovik::TrainExplosion>();
  e.force = force;
  eng::Object& light = Child(root, "explLight", {0, 3, 0});
  Draw(light, Arts().haloQuad, Arts().flash);
  eng::Object& burst = Child(light, "burst");
  burst.GetTransform().SetLocalScale(glm::vec3(size / 4));
  Draw(burst, Arts().explosionQuad, Arts().explosion);
  e.explLight = light;
  eng::Object& sparks = Child(root, "fire", {0, 2, 0});
  auto& ps = sparks.Add<eng::ParticleSystem>();
  ps.material = Arts().explosion;
  ps.emitting = false;
  ps.shape = eng::EmitterShape::Sphere;
  ps.radius = size / 6;
  ps.lifetime = {0.6f, 1.4f};
  ps.startSpeed = {size / 3, size};
  ps.startSize = size / 2;
  ps.Emit(force ? 24 : 10);
}

void BuildMarker(eng::Object& root, int colour) {
  using C = plovik::ApproachIndicator::Color;
  // Marker colours are in their own order: colour number 1 is green, 2 blue.
  static constexpr C kMarkerColours[kColours] = {C::red, C::green, C::blue, C::yellow, C::turq};
  root.SetLayer(kMarkerLayer);
  eng::Object& flag = Child(root, "flag", {0, kMarkerHeight, 0});
  // The graphite flag over a wash of the train's colour.
  auto& r = Draw(flag, Arts().markerQuad, Arts().marker[colour]);
  r.materials.insert(r.materials.begin(), Arts().markerDisc[colour]);
  r.SetEnabled(false);
  auto& box = root.Add<eng::BoxCollider>();
  box.SetSize({8, 4, 8});
  box.SetCentre({0, kMarkerHeight, 3});
  box.SetTrigger(true);
  auto& marker = root.Add<plovik::ApproachIndicator>();
  marker.color = kMarkerColours[colour];
  marker.mr = &r;
  marker.tpgo = &root.Add<plovik::TweenPosGO>();
}

}  // namespace

void AddTrainSystems(eng::World& world, const TuningData& tuning, bool dayNight) {
  CurrentArt() = MakeArt(dayNight);
  eng::Object& trains = world.Create("TrainManager");
  auto& tm = trains.Add<plovik::TrainManager>();
  for (int i = 0; i < kColours; ++i) {
    tm.locoMeshes.push_back(SheetQuad(LocoCell(i), kCarWidth, 0, -kLocoLength, kBodyHeight));
    tm.coachMeshes.push_back(SheetQuad(CoachCell(i), kCarWidth, 0, -kCoachLength, kBodyHeight));
    tm.singleColorMats.push_back(Flat(kTrainColours[i]));
    auto line = Picture("fx/hatch", eng::BlendMode::Alpha, kTrainColours[i]);
    eng::SetTextureRepeat(line->texture, true);
    tm.switchLineMats.push_back(line);
  }
  tm.bwMesh = SheetQuad(PlainCoachCell(), kCarWidth, 0, -kCoachLength, kBodyHeight);
  tm.invisibleMat = Flat({1, 1, 1, 0});
  tm.coachSizes = {kCoachLength};
  tm.locoSrc = {eng::Template{"Loco", [](eng::Object& o) { BuildCar(o, true); }}};
  tm.coachSrc = {eng::Template{"Coach", [](eng::Object& o) { BuildCar(o, false); }}};
  tm.baseWeaver = eng::Template{"TrainWeaver", [](eng::Object& o) { o.Add<plovik::TrainWeaver>(); }};
  tm.baseExpl = eng::Template{"Explosion", [](eng::Object& o) { BuildExplosion(o, true, 16); }};
  tm.sExpl = eng::Template{"SmallExplosion", [](eng::Object& o) { BuildExplosion(o, false, 8); }};
  tm.tunnelExpl = eng::Template{"TunnelExplosion", [](eng::Object& o) { BuildExplosion(o, false, 12); }};
  tm.baseStain = eng::Template{"Stain", [](eng::Object& o) {
                                 eng::Object& pic = Child(o, "stain");
                                 Draw(pic, Arts().stainQuad, Arts().stain);
                               }};
  for (int i = 0; i < kColours; ++i)
    tm.baseIndicators.push_back(eng::Template{"GoalMarker", [i](eng::Object& o) { BuildMarker(o, i); }});
  if (tuning.maxSpeed) tm.maxSpeed = *tuning.maxSpeed;

  eng::Object& sched = world.Create("Scheduler");
  auto& s = sched.Add<plovik::Scheduler>();
  if (tuning.avgSpawnTime) s.avgSpawnTime = *tuning.avgSpawnTime;
  if (tuning.minServeTime) s.minServeTime = *tuning.minServeTime;
  if (tuning.baseWeaverCount) s.baseWeaverCount = *tuning.baseWeaverCount;
  if (!tuning.percentage.empty()) {
    s.percentage.clear();
    for (float p : tuning.percentage) s.percentage.push_back(static_cast<int>(std::lround(p)));
  }
  if (!tuning.weaverCount.empty()) s.weaverCount = tuning.weaverCount;
  if (tuning.throughPercentage) s.throughPercentage = *tuning.throughPercentage;
  if (tuning.forceActionTime) s.forceActionTime = *tuning.forceActionTime;
  if (tuning.penaltyTime) s.penaltyTime = *tuning.penaltyTime;

  eng::Object& people = world.Create("PgrManager");
  auto& pm = people.Add<plovik::PgrManager>();
  for (int i = 0; i < kColours; ++i) pm.pgrColors.push_back(SheetQuad(PassengerCell(i), 2.6f, 1.3f, -1.3f, 0.5f));
  pm.basePassenger = eng::Template{"Passenger", [](eng::Object& o) {
                                     eng::Object& fig = Child(o, "figure");
                                     auto& r =
                                         Draw(fig, SheetQuad(PassengerCell(0), 2.6f, 1.3f, -1.3f, 0.5f), Arts().sheet);
                                     r.SetEnabled(false);
                                     o.Add<plovik::Passenger>();
                                   }};

  world.Create("TrainContainer").Add<plovik::TrainContainer>();
  // The loss label and its follower belong to the in-game interface, which
  // sets tal and fo when it is built.
  world.Create("TrainLoss").Add<plovik::TrainLoss>();
}

eng::Object& AddShed(eng::World& world, const ShedData& data) {
  eng::Object& o = world.Create(data.name.empty() ? "Shed" : data.name);
  o.GetTransform().SetPosition({data.position.x, 0, data.position.y});
  o.GetTransform().SetEulerAngles({0, data.yaw, 0});
  auto& box = o.Add<eng::BoxCollider>();
  box.SetSize({kShedWidth, 10, kShedDepth - kMouthClear});
  box.SetCentre({0, 0, -(kShedDepth + kMouthClear) / 2});
  // The roof is drawn over the exit track: trains drive in under it.
  eng::Object& roof = Child(o, "roof");
  Draw(roof, Arts().shed, Picture("world/shed", eng::BlendMode::Alpha));
  Child(o, "ApproachPositioner", {0, 2, 12}).Add<plovik::ApproachPositioner>();
  o.Add<plovik::ShedBuilder>();
  return o;
}

void AddSheds(eng::World& world, const std::vector<ShedData>& sheds) {
  std::vector<eng::Object*> made;
  for (const ShedData& d : sheds) made.push_back(&AddShed(world, d));
  for (std::size_t i = 0; i < sheds.size(); ++i) {
    std::vector<eng::Ref<eng::Object>> blocked;
    for (const std::string& name : sheds[i].blocked)
      for (std::size_t j = 0; j < sheds.size(); ++j)
        if (j != i && sheds[j].name == name) blocked.emplace_back(made[j]);
    // Under assembly the builder hands these on when it runs; otherwise the shed exists already.
    if (auto* b = made[i]->Get<plovik::ShedBuilder>()) b->blockedSheds = blocked;
    if (auto* s = made[i]->Get<plovik::LocoShed>()) s->blockedSheds = blocked;
  }
}

eng::Object& AddPlatform(eng::World& world, const PlatformData& data) {
  eng::Object& o = world.Create(data.name.empty() ? "Platform" : data.name);
  o.GetTransform().SetPosition({data.position.x, 0, data.position.y});
  o.GetTransform().SetEulerAngles({0, data.yaw, 0});
  const float length = 2 * data.platformSize;
  const float width = length * kPlatformWidthPerLength;
  auto& box = o.Add<eng::BoxCollider>();
  box.SetSize({length, 4, width});
  eng::Object& pic = Child(o, "platform", {0, kPlatformHeight, 0});
  pic.GetTransform().SetLocalEulerAngles({0, 90, 0});
  pic.GetTransform().SetLocalScale({width, 1, length});
  Draw(pic, Arts().platformArt, Picture("world/platform", eng::BlendMode::Alpha));
  auto& p = o.Add<plovik::Platform>();
  p.platformSize = data.platformSize;
  p.buffers.assign(std::begin(data.buffers), std::end(data.buffers));
  // Track 1 along the far side (+z), track 2 along the near side.
  const float half = data.platformSize + kTrackOverhang;
  const float side = width / 2 + kTrackBesidePlatform;
  const float y = -kPlatformRise;
  const glm::vec3 ends[4] = {{-half, y, side}, {half, y, side}, {-half, y, -side}, {half, y, -side}};
  for (const glm::vec3& e : ends) p.rcPos.emplace_back(Child(o, "rcPos", e));
  for (float x : {-data.platformSize, data.platformSize}) p.tripAnchors.emplace_back(Child(o, "tripAnchor", {x, 0, 0}));
  Child(o, "ApproachPositioner", {0, 2, 0}).Add<plovik::ApproachPositioner>().isPlatform = true;
  return o;
}

}  // namespace scenes
