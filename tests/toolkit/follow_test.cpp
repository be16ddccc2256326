#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "shell/game_manager.h"
#include "toolkit/dyn_el_pos.h"
#include "toolkit/follow_object.h"
#include "toolkit/igui.h"
#include "toolkit/info_panel.h"
#include "toolkit_fixture.h"

#include <cmath>

namespace {

using plovik::FollowObject;

// A camera 10 units above the origin looking straight down: 80 pixels a unit
// on a 1280 x 800 screen, screen up along world +z. The canvas is 1280 x 800
// units at scale 1, and the element a 100 x 50 rectangle anchored bottom-left.
class FollowTest : public ToolkitTest {
 protected:
  void SetUp() override {
    ToolkitTest::SetUp();
    eng::Camera::SetScreenSize({1280, 800});
    eng::World::Assembly assembly(world_);
    eng::Object& cam = world_.Create("camera");
    cam.GetTransform().SetPosition({0, 10, 0});
    cam.GetTransform().SetEulerAngles({90, 0, 0});
    cam.Add<eng::Camera>().orthographicSize = 5;
    canvas_ = &world_.Create("igui");
    canvas_->Add<eng::Canvas>();
    canvas_->Add<eng::RectTransform>();
    canvas_->Add<eng::CanvasGroup>();
    canvas_->Add<plovik::IGUI>();
    element_ = &world_.Create("panel", &canvas_->GetTransform());
    rect_ = &element_->Add<eng::RectTransform>();
    rect_->Place({0, 0}, {100, 50});
    fo_ = &element_->Add<FollowObject>();
    target_ = &world_.Create("train");
    world_.Create("depot").Add<plovik::DynElPos>();
  }
  /// The world point seen at screen pixel (x, y).
  static glm::vec3 AtScreen(float x, float y) { return {(x - 640) / 80, 0, (y - 400) / 80}; }
  glm::vec2 Placed() const { return rect_->AnchoredPosition(); }
  /// Placements until the element sits on its target (the per-frame rule
  /// stops within 2 units of it).
  void Converge() {
    for (int i = 0; i < 30; ++i) fo_->CalcNewPos(true);
  }

  eng::Object* canvas_ = nullptr;
  eng::Object* element_ = nullptr;
  eng::RectTransform* rect_ = nullptr;
  FollowObject* fo_ = nullptr;
  eng::Object* target_ = nullptr;
};

TEST_F(FollowTest, ElementHalvesItsWayEachPlacementThenSettles) {
  Step();
  target_->GetTransform().SetPosition(AtScreen(640, 400));
  fo_->SetUpFollow(target_, false, false, false, false);
  EXPECT_NEAR(Placed().x, 320, 0.01f);  // first placement at once
  EXPECT_NEAR(Placed().y, 200, 0.01f);
  int placements = 1;
  while (glm::distance(Placed(), glm::vec2(640, 400)) >= 2 && placements < 50) {
    Step();
    ++placements;
  }
  EXPECT_EQ(placements, 9);
  glm::vec2 settled = Placed();
  Run(10);
  EXPECT_EQ(Placed(), settled);  // nothing changed, nothing recomputed
  target_->GetTransform().SetPosition(AtScreen(900, 300));
  Run(30);
  EXPECT_LT(glm::distance(Placed(), glm::vec2(900, 300)), 2);
}

TEST_F(FollowTest, StaysOnScreenAlongTheRayFromTheCentre) {
  Step();
  // 300 units below the canvas and to the right: the ray from the centre
  // crosses the bottom edge at x = 640 + 400 * (1000 - 640) / 700.
  target_->GetTransform().SetPosition(AtScreen(1000, -300));
  fo_->SetUpFollow(target_, true, false, false, true);
  Converge();
  float crossX = 640 + 400 * (1000 - 640) / 700.0f;
  EXPECT_NEAR(Placed().x, crossX, 0.05f);
  EXPECT_NEAR(Placed().y, 25, 0.05f);  // clamped fully inside
}

TEST_F(FollowTest, BehindTheCameraWithoutStayOnScreenIsParked) {
  Step();
  target_->GetTransform().SetPosition({0, 20, 0});
  fo_->SetUpFollow(target_, false, false, false, false);
  Step();
  EXPECT_EQ(Placed(), glm::vec2(-1000, -1000));
}

TEST_F(FollowTest, PlayModeKeepsOutOfTheInterfaceCorners) {
  eng::Object& level = world_.Create("level");
  auto& gm = level.Add<plovik::GameManager>();
  gm.SetEnabled(false);  // only its mode is read here
  struct Case {
    glm::vec2 screen;
    plovik::GameManager::GameMode mode;
    glm::vec2 expected;
  };
  using M = plovik::GameManager::GameMode;
  const Case cases[] = {
      {{50, 50}, M::play, {50, 175}},       // bottom left: lifted so its bottom edge is at 150
      {{50, 50}, M::build, {50, 50}},       // not in build mode
      {{1270, 790}, M::play, {1170, 715}},  // top right: 60 from both edges
  };
  for (const Case& c : cases) {
    gm.gameMode = c.mode;
    target_->GetTransform().SetPosition(AtScreen(c.screen.x, c.screen.y));
    fo_->SetUpFollow(target_, true, false, false, false);
    Converge();
    EXPECT_NEAR(Placed().x, c.expected.x, 0.05f) << c.screen.x << "," << c.screen.y;
    EXPECT_NEAR(Placed().y, c.expected.y, 0.05f) << c.screen.x << "," << c.screen.y;
  }
}

// A fixed control of 120 x 120 in the lower right corner (1140..1260 by
// 20..140): the element, kept on screen, slides along its border until it
// stands 8 units clear of it.
TEST_F(FollowTest, PlayModeKeepsClearOfGivenControlsAlongTheBorder) {
  eng::Object& level = world_.Create("level");
  auto& gm = level.Add<plovik::GameManager>();
  gm.SetEnabled(false);  // only its mode is read here
  eng::Object& control = world_.Create("switch", &canvas_->GetTransform());
  control.Add<eng::RectTransform>().Place({1, 0}, {120, 120}, {-80, 80});
  fo_->keepClearOf.push_back(control.Get<eng::RectTransform>());
  Step();
  eng::UiSystem(world_).Layout({1280, 800});  // where the control is on screen
  struct Case {
    const char* what;
    glm::vec2 screen;
    plovik::GameManager::GameMode mode;
    bool shown;
    glm::vec2 expected;
  };
  using M = plovik::GameManager::GameMode;
  const Case cases[] = {
      {"at the bottom: stops left of it", {1200, -40}, M::play, true, {1140 - 50 - 8, 25}},
      {"at the right: stops above it", {1300, 100}, M::play, true, {1230, 140 + 25 + 8}},
      {"away from the borders: the shortest way out", {1100, 120}, M::play, true, {1140 - 50 - 8, 120}},
      {"beside it already: stays", {1000, -40}, M::play, true, {1000, 25}},
      {"not in build mode", {1200, -40}, M::build, true, {1200, 25}},
      {"a hidden control takes no room", {1200, -40}, M::play, false, {1200, 25}},
  };
  for (const Case& c : cases) {
    gm.gameMode = c.mode;
    control.SetActive(c.shown);
    target_->GetTransform().SetPosition(AtScreen(c.screen.x, c.screen.y));
    fo_->SetUpFollow(target_, true, false, false, false);
    Converge();
    EXPECT_NEAR(Placed().x, c.expected.x, 0.05f) << c.what;
    EXPECT_NEAR(Placed().y, c.expected.y, 0.05f) << c.what;
  }
}

class InfoPanelTest : public FollowTest {
 protected:
  void SetUp() override {
    FollowTest::SetUp();
    group_ = &element_->Add<eng::CanvasGroup>();
    panel_ = &element_->Add<plovik::InfoPanel>();
    Step();
    target_->GetTransform().SetPosition(AtScreen(640, 400));
  }
  eng::CanvasGroup* group_ = nullptr;
  plovik::InfoPanel* panel_ = nullptr;
};

TEST_F(InfoPanelTest, ShowFadesInRegistersAndFollows) {
  EXPECT_EQ(group_->Alpha(), 0);
  EXPECT_FALSE(group_->interactable);
  panel_->Show(target_, true, false);
  EXPECT_TRUE(plovik::DynElPos::dep->IsInList(rect_));
  Run(30);
  EXPECT_EQ(group_->Alpha(), 1);
  EXPECT_NEAR(Placed().x, 640, 2);
  panel_->Hide();
  Run(30);
  EXPECT_EQ(group_->Alpha(), 0);
  EXPECT_FALSE(group_->interactable);
  EXPECT_GT(Placed().x, 1280);  // parked beyond the top-right corner
  panel_->MoveToPosition();     // nothing followed: nothing to do
}

TEST_F(InfoPanelTest, SlidesAwayFromABlockerAndStopsAtZeroComingBack) {
  panel_->Show(target_, true, false);
  Run(30);
  plovik::InfoPanel::Blocker shed;
  shed.rect = plovik::DynElPos::GetScreenRect(*rect_, glm::vec2(0.0f));
  shed.shedX = -5;  // left of the followed train: slide right
  panel_->Slide({shed});
  EXPECT_EQ(panel_->chosenDir, 1);
  eng::Clock::Get().BeginFrame(0.05);
  panel_->Slide({shed});
  EXPECT_NEAR(fo_->onScreenOffset.x, 30, 1e-3);
  // Back with uneven frames: 30 -> 15 -> 3 would overshoot to -9 with a
  // plain step; it must end at 0 and stay there.
  for (double dt : {0.05, 0.04, 0.1, 0.03, 0.1}) {
    eng::Clock::Get().BeginFrame(dt);
    panel_->Slide({});
  }
  EXPECT_EQ(fo_->onScreenOffset.x, 0);
}

TEST_F(InfoPanelTest, PausedPanelDoesNotSlide) {
  panel_->Show(target_, true, false);
  fo_->onScreenOffset.x = 40;
  panel_->chosenDir = 1;
  eng::Clock::Get().SetTimeScale(0);
  Run(30);
  EXPECT_EQ(fo_->onScreenOffset.x, 40);
  eng::Clock::Get().SetTimeScale(1);
}

}  // namespace
