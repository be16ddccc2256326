/*
 * Fills the app's world with a sample layout and returns the button, so that a caller can find it
 * on screen. The world objects are built first, then the interface, which passes its caption text
 * out through a reference parameter. The click listener joined to the button at the end rewrites
 * that caption, while the panel's fade advances by itself on each tick.
 */
#include "demo/demo_scene.h"

#include "engine/core/clock.h"
#include "engine/core/state_hash.h"
#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "engine/platform/assets.h"
#include "engine/render/camera.h"
#include "engine/render/font.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/texture.h"
#include "engine/spline/extruder.h"
#include "engine/spline/spline_component.h"
#include "engine/ui/canvas.h"
#include "engine/ui/font_shaper.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"

#include <cstdio>
#include <string>

namespace demo {
namespace {

constexpr glm::vec4 kPaper{0.96f, 0.94f, 0.88f, 1.0f};
constexpr glm::vec4 kGraphite{0.23f, 0.23f, 0.24f, 1.0f};

// Fades a group in and out, two seconds each way.
class FadeCycle : public eng::Component {
 protected:
  void Tick() override {
    phase_ += eng::Clock::Get().DeltaTime() * 0.5f;
    // Takes the phase modulo 2 by cutting off whole cycles, then folds the upper half back down.
    // At phase 3.25 one cycle is removed, tri is 1.25 and the alpha is 0.75, on its way out.
    const float tri = phase_ - 2.0f * static_cast<float>(static_cast<int>(phase_ / 2.0f));
    // The group is used without a null check, so the object must carry a CanvasGroup whenever this
    // component ticks.
    GetObject().Get<eng::CanvasGroup>()->SetAlpha(tri < 1 ? tri : 2 - tri);
  }

 private:
  float phase_ = 0;
};

eng::MeshData PaperQuad(float half) {
  eng::MeshData m;
  m.positions = {{-half, 0, -half}, {half, 0, -half}, {half, 0, half}, {-half, 0, half}};
  m.normals.assign(4, {0, 1, 0});
  // One repeat of the picture spans 64 units: a half size of 200 makes a square 400 wide with 6.25
  // repeats.
  const float tiles = half / 32.0f;
  m.uvs = {{0, 0}, {tiles, 0}, {tiles, tiles}, {0, tiles}};
  // Both triangles are wound so that the cross product of their edges points to +y, in agreement
  // with the normals.
  m.indices = {0, 2, 1, 0, 3, 2};
  return m;
}

eng::CrossSection RailSection() {
  // Two rails, each a low box seen from above.
  eng::CrossSection s;
  for (float x : {-1.6f, 1.6f}) {
    // Taken before the two pushes, so each rail's edge joins its own vertices: 0 to 1, then 2 to
    // 3. No edge bridges the gap between the rails.
    const auto base = static_cast<unsigned>(s.vertices.size());
    s.vertices.push_back({{x - 0.35f, 0.2f}, {0, 1}, 0});
    s.vertices.push_back({{x + 0.35f, 0.2f}, {0, 1}, 1});
    s.edges.push_back({base, base + 1});
  }
  return s;
}

void BuildWorld(eng::World& world) {
  eng::Object& camObj = world.Create("Camera");
  camObj.GetTransform().SetPosition({0, 100, 0});
  camObj.GetTransform().SetEulerAngles({90, 0, 0});
  auto& cam = camObj.Add<eng::Camera>();
  cam.orthographicSize = 60;
  cam.clearColor = kPaper;

  eng::Object& paper = world.Create("Paper");
  auto& paperRenderer = paper.Add<eng::MeshRenderer>();
  paperRenderer.mesh = std::make_shared<eng::Mesh>(PaperQuad(200));
  eng::Material& paperMat = paperRenderer.GetMaterial();
  // The same colour as the camera's background, kept when the picture cannot be opened.
  paperMat.color = kPaper;
  const std::string paperPath = eng::AssetPath("art/world/paper.png").string();
  // Opened only to learn whether the picture can be read; the loader is given the path, not this
  // handle.
  if (std::FILE* f = std::fopen(paperPath.c_str(), "rb")) {
    std::fclose(f);
    paperMat.texture = eng::LoadTexture(paperPath);
    // The quad's texture coordinates run past 1, so the picture has to repeat to cover it.
    eng::SetTextureRepeat(paperMat.texture, true);
    paperMat.color = glm::vec4(1.0f);
  }

  eng::Object& track = world.Create("Track");
  auto& spline = track.Add<eng::SplineComponent>();
  eng::ControlPoint a, b;
  a.position = {-70, 0.5f, -20};
  a.outHandle = {40, 0, 0};
  b.position = {70, 0.5f, 25};
  b.inHandle = {-40, 0, 0};
  spline.GetSpline().Append(a);
  spline.GetSpline().Append(b);
  // Keep the order: both points, the refresh, the section, then the rebuild, so that the extrusion
  // is made from a finished curve and profile.
  spline.GetSpline().Refresh();
  track.Add<eng::MeshRenderer>().GetMaterial().color = kGraphite;
  auto& extruder = track.Add<eng::SplineExtruder>();
  extruder.SetSection(RailSection());
  extruder.Rebuild();

  eng::Object& label = world.Create("Label");
  label.GetTransform().SetPosition({-60, 1, 35});
  label.GetTransform().SetEulerAngles({90, 0, 0});
  auto& text3d = label.Add<eng::TextMesh>();
  text3d.font = eng::Font::Load(eng::AssetPath("fonts/routed-gothic.ttf").string(), 64);
  text3d.text = "Station Plovik";
  text3d.characterSize = 0.15f;
  text3d.color = kGraphite;
}

eng::Button& BuildInterface(eng::World& world, eng::Text*& counter) {
  eng::Object& canvasObj = world.Create("Canvas");
  canvasObj.Add<eng::Canvas>();

  eng::Object& panel = world.Create("Panel", &canvasObj.GetTransform());
  panel.Add<eng::RectTransform>().Place({0.5f, 0.8f}, {520, 120});
  panel.Add<eng::Image>().color = {1, 1, 1, 0.9f};
  // FadeCycle looks this group up on its own object, so both belong on the panel.
  panel.Add<eng::CanvasGroup>();
  panel.Add<FadeCycle>();
  eng::Object& title = world.Create("Title", &panel.GetTransform());
  title.Add<eng::RectTransform>().Place({0.5f, 0.5f}, {500, 100});
  auto& titleText = title.Add<eng::Text>();
  titleText.text = "Grüße aus Plovik";
  titleText.fontSize = 48;
  titleText.color = kGraphite;
  titleText.alignment = eng::TextAnchor::MiddleCenter;

  eng::Object& buttonObj = world.Create("Button", &canvasObj.GetTransform());
  buttonObj.Add<eng::RectTransform>().Place({0.5f, 0.2f}, {300, 96});
  buttonObj.Add<eng::Image>().color = {0.85f, 0.82f, 0.74f, 1};
  auto& button = buttonObj.Add<eng::Button>();
  eng::Object& caption = world.Create("Caption", &buttonObj.GetTransform());
  caption.Add<eng::RectTransform>().Place({0.5f, 0.5f}, {280, 80});
  counter = &caption.Add<eng::Text>();
  counter->text = "Press me";
  counter->fontSize = 40;
  counter->color = kGraphite;
  counter->alignment = eng::TextAnchor::MiddleCenter;
  return button;
}

}  // namespace

eng::Button& BuildDemoScene(eng::App& app) {
  app.Fonts().AddFont(0, eng::AssetPath("fonts/ComicNeue-Regular.otf").string());
  eng::World& world = app.GetWorld();
  BuildWorld(world);
  eng::Text* counter = nullptr;
  eng::Button& button = BuildInterface(world, counter);
  // The listener tests this reference before each write, so clicks are still counted and printed
  // if the caption is gone.
  eng::Ref<eng::Text> counterRef = counter;
  button.onClick.AddListener([counterRef, clicks = 0]() mutable {
    ++clicks;
    if (counterRef) counterRef->text = "Clicks: " + std::to_string(clicks);
    std::printf("click %d\n", clicks);
    // Output to a pipe is usually buffered in blocks; flushing lets a waiting reader see each
    // click at once.
    std::fflush(stdout);
  });
  return button;
}

}  // namespace demo
