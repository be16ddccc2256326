#include "scenes/environment.h"

#include "dispatch/game_cam.h"
#include "engine/animation/animator.h"
#include "engine/core/world.h"
#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "menus/cloud.h"
#include "menus/light_object.h"
#include "menus/mesh_lods.h"
#include "menus/night_cam.h"
#include "menus/night_day_panel.h"
#include "menus/night_level_ground.h"
#include "menus/night_manager.h"
#include "menus/night_overlay.h"
#include "menus/rain.h"
#include "menus/sun.h"
#include "menus/world_shadow.h"
#include "scenes/level_data.h"
#include "scenes/scenery.h"
#include "scenes/theme.h"
#include "scenes/widgets.h"
#include "track/play_polygon.h"

#include <cmath>

namespace scenes {
namespace {

constexpr float kNightTileUnits = 128;  // world units per repetition of the hatch
constexpr float kBackdropSize = 4000;   // night mask beyond the play area
constexpr float kOverlayDistance = 1;   // in front of the game camera
constexpr int kQueueHatch = 3000;
constexpr float kNightTone = 0.22f;
/// Graphite laid where the mask is white; above 1 it makes the strokes bolder.
constexpr float kShadeStrength = 2.0f;
constexpr int kQueueMask = 3100;
constexpr int kQueueLightPool = 3200;
constexpr float kLampPoolRadius = 34;
constexpr float kLampGlowRadius = 14;
constexpr float kCloudSize = 170;
constexpr float kStainTile = 420;  // world units per repetition of the world's stain
constexpr int kClouds = 2;
constexpr float kDetailSize = 260;  // bushes show only when zoomed in below this
constexpr int kNoticeSortOrder = 40;
/// Below every other canvas: the shade belongs to the world, not the interface.
constexpr int kShadeSortOrder = -1000;

/// A quad in the object's x-y plane, facing its -z (towards a camera behind it).
eng::MeshData FacingQuad() {
  eng::MeshData m;
  m.positions = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  m.uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  m.indices = {0, 1, 2, 0, 2, 3};
  return m;
}

/// A flat quad lying in x-z without normals (drawn unlit).
eng::MeshData FlatQuad(float size, float tile = 0, GroundBox hole = {}) {
  eng::MeshData m = GroundQuad({size, size}, tile, hole);
  m.normals.clear();
  return m;
}

/// Draws the night camera's picture over the world: its red channel is how
/// much graphite goes on the paper there, so black leaves the picture unchanged.
class NightShade : public eng::Graphic {
 public:
  void Emit(eng::UiDrawContext& ctx) const override {
    if (!plovik::NightCam::nc || !plovik::NightCam::nc->rt) return;
    if (!plovik::NightOverlay::no || !plovik::NightOverlay::no->mr) return;
    if (!plovik::NightOverlay::no->mr->Enabled()) return;
    const eng::UiRect r = ctx.rect.Rect();
    eng::EmitLocalQuad(ctx, plovik::NightCam::nc->rt->Texture(), r, {0, 0}, {1, 1}, true);
  }
};

void AddNightCamera(eng::World& world, eng::Object& gameCam) {
  if (auto* main = gameCam.Get<eng::Camera>()) main->cullingMask &= ~(1u << kNightLayer);
  eng::Object& o = world.Create("NightCam", &gameCam.GetTransform());
  auto& cam = o.Add<eng::Camera>();
  cam.orthographic = true;
  cam.farClip = gameCam.Get<eng::Camera>() ? gameCam.Get<eng::Camera>()->farClip : 400;
  cam.cullingMask = 1u << kNightLayer;
  cam.depth = -10;
  auto& nc = o.Add<plovik::NightCam>();
  // A target only where something draws; the component sizes it.
  if (eng::Renderer::Current()) nc.rt = std::make_shared<eng::RenderTexture>(glm::ivec2(1));
}

void AddNightMask(eng::World& world) {
  // Found, not read from its static: the scene may still be assembling.
  auto* pp = world.FindComponent<plovik::PlayPolygon>(true);
  if (!pp) return;
  eng::Object& area = pp->GetObject();
  // One material for the play area's copy and the paper beyond it, so both
  // follow the ground's blackness. Multiplied over the hatch drawn before it.
  auto mask = std::make_shared<eng::Material>();
  mask->blend = eng::BlendMode::Multiply;
  mask->queue = kQueueMask;
  mask->depthWrite = true;
  eng::Object& ground = world.Create("NightLevelGround", &area.GetTransform());
  ground.SetLayer(kNightLayer);
  ground.GetTransform().SetLocalPosition({0, 0.5f, 0});
  ground.Add<eng::MeshRenderer>().SetMaterial(mask);
  ground.Add<plovik::NightLevelGround>();
  eng::Object& beyond = FlatObject(world, "NightBackdrop", FlatQuad(kBackdropSize), mask, &area.GetTransform());
  beyond.SetLayer(kNightLayer);
  beyond.GetTransform().SetLocalPosition({0, -1, 0});
}

void AddHatch(eng::World& world, eng::Object& gameCam) {
  // Pencil strokes brightened to white: the night camera adds them on black,
  // and the mask then scales them by how dark it is.
  auto hatch = ArtMaterial("fx/hatch", eng::BlendMode::Additive, true);
  hatch->color = glm::vec4(1 / 0.149f, 1 / 0.169f, 1 / 0.227f, 1);
  hatch->depthTest = false;
  hatch->queue = kQueueHatch;
  eng::Object& o = FlatObject(world, "NightOverlay", FacingQuad(), hatch, &gameCam.GetTransform());
  o.SetLayer(kNightLayer);
  o.GetTransform().SetLocalPosition({0, 0, kOverlayDistance});
  o.Add<plovik::NightOverlay>().textureSize = kNightTileUnits;
  // A light even tone under the strokes, sized with the overlay.
  auto tone = std::make_shared<eng::Material>();
  tone->blend = eng::BlendMode::Additive;
  tone->color = glm::vec4(glm::vec3(kNightTone), 1);
  tone->depthTest = false;
  tone->depthWrite = false;
  tone->queue = kQueueHatch;
  FlatObject(world, "NightTone", FacingQuad(), tone, &o.GetTransform()).SetLayer(kNightLayer);
}

void AddNightShade(eng::World& world) {
  auto& canvas = widgets::Canvas(world, "NightShade", kShadeSortOrder);
  eng::Object& fill = widgets::Fill(canvas.GetObject(), "Shade");
  auto& shade = fill.Add<NightShade>();
  shade.color = theme::kGraphite;
  shade.color.w = kShadeStrength;
  shade.raycastTarget = false;
}

std::shared_ptr<eng::AnimClip> NoticeClip(const std::string& name, bool dusk) {
  auto clip = std::make_shared<eng::AnimClip>();
  clip->name = name;
  clip->length = 3;
  clip->tracks.push_back({"Dusk", eng::AnimProperty::Active, {{0, glm::vec4(dusk ? 1.0f : 0.0f)}}});
  clip->tracks.push_back({"Dawn", eng::AnimProperty::Active, {{0, glm::vec4(dusk ? 0.0f : 1.0f)}}});
  clip->tracks.push_back({"", eng::AnimProperty::LocalScale, {{0, glm::vec4(0.8f)}, {0.25f, glm::vec4(1.0f)}}});
  return clip;
}

void AddNotice(eng::World& world) {
  auto& canvas = widgets::Canvas(world, "NightDayCanvas", kNoticeSortOrder);
  auto& card = widgets::Card(canvas.GetObject(), "NightDayPanel", {0.5f, 0.86f}, {300, 90});
  eng::Object& panel = card.GetObject();
  widgets::Keyed(widgets::Label(panel, "Dusk", "Dusk falls", 40, {0.5f, 0.5f}, {280, 70}), "dusk");
  widgets::Keyed(widgets::Label(panel, "Dawn", "Day breaks", 40, {0.5f, 0.5f}, {280, 70}), "dawn");
  auto controller = std::make_shared<eng::AnimatorController>();
  controller->parameters = {{"DayNight", eng::ParamType::Trigger}, {"NightDay", eng::ParamType::Trigger}};
  eng::AnimLayer layer;
  layer.states = {{"Idle", nullptr}, {"Dusk", NoticeClip("Dusk", true)}, {"Dawn", NoticeClip("Dawn", false)}};
  layer.transitions = {{"", "Dusk", {{"DayNight"}}}, {"", "Dawn", {{"NightDay"}}}};
  controller->layers = {layer};
  panel.Add<eng::Animator>().controller = controller;
  widgets::Group(panel, 0, false);
  panel.Add<plovik::NightDayPanel>();
}

/// A street lamp: the bulb lights up, a warm glow shows on the paper and a
/// pool of light keeps the hatching off around it.
void AddLamp(eng::World& world, glm::vec3 at, const std::shared_ptr<eng::Material>& pool) {
  eng::Object& lamp = world.Create("Lamp");
  lamp.GetTransform().SetPosition(at);
  auto& bulb = lamp.Add<eng::Light>();
  bulb.color = {1.0f, 0.85f, 0.45f};
  bulb.range = 2.5f;
  auto& glow = world.Create("Glow", &lamp.GetTransform()).Add<eng::Light>();
  glow.color = {1.0f, 0.9f, 0.6f};
  glow.intensity = 0.5f;
  glow.range = kLampGlowRadius;
  MakeLamp(lamp, pool, kLampPoolRadius);
}

void AddLamps(eng::World& world, const LevelData& level) {
  const float y = level.surfaceHeight + 0.5f;
  const auto pool = LightPoolMaterial();
  for (const auto& p : level.platforms) {
    const float yaw = glm::radians(p.yaw);
    const glm::vec2 along(std::sin(yaw), std::cos(yaw));
    for (float s : {-0.5f, 0.5f}) {
      const glm::vec2 q = p.position + along * (s * p.platformSize);
      AddLamp(world, {q.x, y, q.y}, pool);
    }
  }
  for (const auto& s : level.scenery)
    if (s.kind == "house") AddLamp(world, {s.position.x + 16 * s.scale, y, s.position.y - 16 * s.scale}, pool);
}

void AddRain(eng::World& world, eng::Object* gameCam) {
  // Under the camera already, upside down: its +z points up, so the negative
  // start speeds make the drops fall.
  eng::Object& o = world.Create("Rain", gameCam ? &gameCam->GetTransform() : nullptr);
  o.GetTransform().SetLocalEulerAngles({180, 0, 0});
  auto& ps = o.Add<eng::ParticleSystem>();
  ps.material = ArtMaterial("fx/rain_drop", eng::BlendMode::Alpha);
  ps.material->depthTest = false;
  ps.startSize = 5;
  ps.space = eng::SimulationSpace::World;
  ps.maxParticles = 600;
  ps.gravity = {6, 0, -4};  // a little drift, so drops seen from above still move
  o.Add<plovik::Rain>();
}

void AddClouds(eng::World& world) {
  for (int i = 0; i < kClouds; ++i) {
    auto m = ArtMaterial("fx/cloud_shadow", eng::BlendMode::Alpha);
    m->color.w = 0.12f;  // a light passing shade, not a smudge
    FlatObject(world, "Cloud", FlatQuad(kCloudSize * (1 + 0.3f * static_cast<float>(i))), m).Add<plovik::Cloud>();
  }
}

void AddWorldShadow(eng::World& world, const LevelData& level) {
  auto m = ArtMaterial("fx/stain", eng::BlendMode::Alpha, true);
  m->color.w = 0.05f;
  const glm::vec2 half(kBackdropSize * 0.5f);
  // Over the paper around the play area the ground lays the stain in its own
  // pass: its pixels are filled once, not twice. The stain's quad keeps only
  // what lies beyond that paper, and under the play area's paper it would
  // never show.
  GroundBox hole = CoveredByPlayArea(level);
  eng::Object* ground = world.FindObject("Ground");
  auto* groundRenderer = ground ? ground->Get<eng::MeshRenderer>() : nullptr;
  if (groundRenderer && !groundRenderer->materials.empty() && groundRenderer->materials.front()) {
    eng::Material& paper = *groundRenderer->materials.front();
    const GroundBox extent = GroundExtent(level);
    // The ground's uv is (world - extent.lo) / its tile; the stain's (world + half) / its tile.
    paper.overlay = m;
    paper.overlayUvScale = glm::vec2(GroundTile() / kStainTile);
    paper.overlayUvOffset = (extent.lo + half) / kStainTile;
    hole = extent;
  }
  const bool covered = hole.lo.x <= -half.x && hole.lo.y <= -half.y && hole.hi.x >= half.x && hole.hi.y >= half.y;
  eng::Object& o =
      FlatObject(world, "WorldShadow", covered ? eng::MeshData{} : FlatQuad(kBackdropSize, kStainTile, hole), m);
  o.GetTransform().SetPosition({0, level.surfaceHeight - 0.15f, 0});
  o.Add<plovik::WorldShadow>();
}

void AddDetailLevels(eng::World& world) {
  auto& lods = world.Create("DetailLevels").Add<plovik::MeshLODs>();
  for (const auto& obj : world.Objects())
    if (obj->Name() == "bush" && !obj->IsMarkedForDestruction()) {
      lods.g.emplace_back(obj.get());
      lods.d.push_back(kDetailSize);
    }
}

}  // namespace

std::shared_ptr<eng::Material> LightPoolMaterial() {
  auto pool = ArtMaterial("fx/halo", eng::BlendMode::Alpha);
  pool->color = glm::vec4(0, 0, 0, 1);
  pool->depthTest = false;
  pool->queue = kQueueLightPool;
  return pool;
}

void MakeLamp(eng::Object& lamp, const std::shared_ptr<eng::Material>& pool, float radius) {
  if (!pool) return;
  eng::Object& hole = FlatObject(lamp.GetWorld(), "LightPool", FlatQuad(2 * radius), pool, &lamp.GetTransform());
  hole.SetLayer(kNightLayer);
  hole.GetTransform().SetLocalPosition({0, 1, 0});
  lamp.Add<plovik::LightObject>();
}

void AddEnvironment(eng::World& world, const LevelData& level, bool dayNight) {
  auto* gc = world.FindComponent<plovik::GameCam>(true);
  eng::Object* gameCam = gc ? &gc->GetObject() : nullptr;
  if (dayNight) {
    world.Create("NightManager").Add<plovik::NightManager>();
    if (gameCam) {
      AddNightCamera(world, *gameCam);
      AddHatch(world, *gameCam);
    }
    AddNightMask(world);
    AddNightShade(world);
    AddNotice(world);
    AddLamps(world, level);
  }
  AddRain(world, gameCam);
  AddClouds(world);
  AddWorldShadow(world, level);
  world.Create("Sun").Add<plovik::Sun>();
  AddDetailLevels(world);
}

}  // namespace scenes
