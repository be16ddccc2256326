// Level 1 as the level scene assembles it, played by touch: the rail point's
// menu and the camera's points of interest, the selected train's panel, the
// event bubble of a train off screen, the through-only power-up and a crash
// inside a shed.

#include "app_fixture.h"
#include "construction/build_manager.h"
#include "dispatch/event_indicator.h"
#include "dispatch/game_cam.h"
#include "dispatch/second_view_cam.h"
#include "dispatch/second_view_target.h"
#include "dispatch/ta_button.h"
#include "dispatch/train_announcer2.h"
#include "dispatch/train_panel.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "scenes/execution_order.h"
#include "shell/game_manager.h"
#include "shell/idle_manager.h"
#include "shell/major_tom.h"
#include "shell/power_up_bar.h"
#include "toolkit/cg_menu.h"
#include "track/rail_point.h"
#include "track/rp_menu.h"
#include "track/switch.h"
#include "trains/coach.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using plovik::GameManager;
using plovik::Loco;
using plovik::LocoShed;

constexpr int kLevelScene = 6;

class PlayControls : public scenetest::AppFixture {
 protected:
  /// Level 1, entered as the board enters it, and played unless not play;
  /// with the selected-train panel when usePanel.
  void Enter(bool usePanel = false, bool play = true) {
    scenes::SetExecutionOrder();
    auto level = ShippedLevel("level01.json");
    ASSERT_TRUE(level);
    level->tuning.usePanel = usePanel;
    RegisterLevel(1, *level);
    ASSERT_TRUE(plovik::MajorTom::mt);
    plovik::MajorTom::mt->SetLanguage(1, false);
    ASSERT_TRUE(EnterScene(kLevelScene));
    plovik::MajorTom::mt->building = true;  // past the build tutorial
    if (play) {
      ASSERT_TRUE(TapPlayUntilPlaying());
    }
    gm = GameManager::gm.Get();
    tm = plovik::TrainManager::tm.Get();
    ASSERT_TRUE(gm && tm);
  }

  /// Level 1 in build mode, by the idle panel's build choice once the
  /// layout is drawn in; the track is kept.
  void EnterBuild() {
    Enter(false, false);
    plovik::IdleManager& im = *plovik::IdleManager::im;
    ASSERT_TRUE(RunUntil([&] { return im.cgmPlay->cg->Alpha() >= 1; }, 40));
    eng::Object* build = im.cgmPlay->GetObject().Find("Build");
    ASSERT_TRUE(build);
    Tap(WindowCentre(*build));
    Frames(60);
    ASSERT_EQ(gm->gameMode, GameManager::GameMode::build);
    if (eng::Object* keep = World().FindObject("keep"); keep && keep->ActiveInHierarchy()) Tap(WindowCentre(*keep));
    Frames(30);
    ASSERT_TRUE(plovik::BuildManager::bm);
  }

  glm::vec2 Window(glm::vec3 world) {
    const glm::vec3 s = eng::Camera::Main()->WorldToScreenPoint(world);
    return {s.x, static_cast<float>(app->GetWindow().DrawableSize().y) - s.y};
  }
  bool OnScreen(glm::vec3 world) {
    const glm::vec2 w = Window(world);
    const glm::ivec2 size = app->GetWindow().DrawableSize();
    return w.x > 100 && w.y > 100 && w.x < static_cast<float>(size.x) - 100 && w.y < static_cast<float>(size.y) - 100;
  }
  void TapNamed(const std::string& name) {
    eng::Object* o = World().FindObject(name);
    ASSERT_NE(o, nullptr) << name;
    Tap(WindowCentre(*o));
  }
  /// An entry of the play menu, which the corner button unfolds.
  void PlayMenu(const std::string& entry) {
    TapNamed("Pause");
    Frames(5);
    TapNamed(entry);
  }
  /// Frames for up to this many seconds at the fixed step until done();
  /// whether it came. Counted in frames: a pause stops the game's clock.
  bool RunUntil(const std::function<bool()>& done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
      if (done()) return true;
      Frames(1);
    }
    return done();
  }
  /// The camera's distance to a world point, on the ground.
  float CameraTo(glm::vec3 p) {
    const glm::vec3 c = eng::Camera::Main()->GetTransform().Position();
    return glm::distance(glm::vec2(c.x, c.z), glm::vec2(p.x, p.z));
  }
  plovik::TrainAnnouncer2* PanelOf(const LocoShed& shed) {
    for (auto* p : World().FindComponents<plovik::TrainAnnouncer2>(true))
      if (p->parentS.Get() == &shed) return p;
    return nullptr;
  }
  /// A trip is queued at the shed.
  bool Queued(const LocoShed& shed) {
    plovik::TrainAnnouncer2* p = PanelOf(shed);
    if (!p) return false;
    for (const auto& b : p->taButtons)
      if (b && b->tw && !b->tw->spawned) return true;
    return false;
  }
  /// Sends the shed's first queued trip through its panel by touch: a tap
  /// opens the panel, one picks the trip, one sends it. The train, or none.
  Loco* SendFrom(const LocoShed& shed) {
    plovik::TrainAnnouncer2* p = PanelOf(shed);
    if (!p) return nullptr;
    eng::PruneDead(tm->locos);
    const std::size_t before = tm->locos.size();
    // A collapsed panel takes a tap or two to open its list; then a tap on
    // the queued trip readies it.
    for (int i = 0; i < 4 && p->panelState != plovik::TrainAnnouncer2::PanelState::Send; ++i) {
      for (const auto& b : p->taButtons)
        if (b && b->tw && !b->tw->spawned) {
          Tap(WindowCentre(b->GetObject()));
          break;
        }
      Frames(30);
    }
    eng::Object* send = p->GetObject().Find("SendButtons/Send");
    if (!send || !send->ActiveInHierarchy()) return nullptr;
    Tap(WindowCentre(*send));
    RunUntil(
        [&] {
          eng::PruneDead(tm->locos);
          return tm->locos.size() > before;
        },
        3);
    return tm->locos.size() > before ? tm->locos.back().Get() : nullptr;
  }
  LocoShed* ShedWithTrip() {
    for (const auto& s : gm->locoSheds)
      if (s && Queued(*s)) return s.Get();
    return nullptr;
  }
  /// Sends, by touch, the first stopping trip that heads a shed's queue and
  /// runs until its train waits at the platform. The train, or none.
  eng::Ref<Loco> SendStoppingTrain() {
    const auto firstQueued = [&](const LocoShed& shed) -> const plovik::TrainWeaver* {
      if (plovik::TrainAnnouncer2* p = PanelOf(shed))
        for (const auto& b : p->taButtons)
          if (b && b->tw && !b->tw->spawned) return b->tw.Get();
      return nullptr;
    };
    LocoShed* from = nullptr;
    const auto stoppingTripQueued = [&] {
      for (const auto& s : gm->locoSheds)
        if (const plovik::TrainWeaver* w = s ? firstQueued(*s) : nullptr; w && w->t && w->t->stop) from = s.Get();
      return from != nullptr;
    };
    if (!RunUntil(stoppingTripQueued, 60)) return {};
    eng::Ref<Loco> train = SendFrom(*from);
    if (!RunUntil([&] { return train && train->drivingState == Loco::DrivingState::Waiting; }, 40)) return {};
    return train;
  }
  void FingerAt(int finger, eng::InputEventType type, glm::vec2 at) {
    eng::InputEvent e;
    e.type = type;
    e.finger = finger;
    e.position = at;
    app->Feed(e);
  }
  /// Two fingers spread apart about the window's middle: the camera zooms in.
  void Spread() {
    const glm::vec2 mid = glm::vec2(app->GetWindow().DrawableSize()) * 0.5f;
    const glm::vec2 step(40, 0);
    FingerAt(0, eng::InputEventType::FingerDown, mid - step);
    FingerAt(1, eng::InputEventType::FingerDown, mid + step);
    Frames(2);
    for (int k = 2; k <= 12; ++k) {
      FingerAt(0, eng::InputEventType::FingerMove, mid - step * static_cast<float>(k));
      FingerAt(1, eng::InputEventType::FingerMove, mid + step * static_cast<float>(k));
      Frames(1);
    }
    FingerAt(0, eng::InputEventType::FingerUp, mid - step * 12.0f);
    FingerAt(1, eng::InputEventType::FingerUp, mid + step * 12.0f);
    Frames(5);
  }
  /// One finger drawn across the window: the camera pans the other way.
  void Pan(glm::vec2 from, glm::vec2 to) {
    FingerAt(0, eng::InputEventType::FingerDown, from);
    Frames(2);
    for (int k = 1; k <= 15; ++k) {
      FingerAt(0, eng::InputEventType::FingerMove, from + (to - from) * (static_cast<float>(k) / 15));
      Frames(1);
    }
    FingerAt(0, eng::InputEventType::FingerUp, to);
    Frames(30);
  }

  GameManager* gm = nullptr;
  plovik::TrainManager* tm = nullptr;
};

// The point's menu marks a point for the camera, and the play menu's
// next-point control then takes the camera there; the snapping toggle flips
// the drawing's snapping and its picture.
TEST_F(PlayControls, APointMarkedInItsMenuIsWhereTheNextPointControlTakesTheCamera) {
  ASSERT_NO_FATAL_FAILURE(EnterBuild());
  auto* bm = plovik::BuildManager::bm.Get();
  // The on-screen point farthest from the camera's centre.
  plovik::RailPoint* point = nullptr;
  for (const auto& rp : gm->railPoints)
    if (rp && !rp->startPoint && OnScreen(rp->GetTransform().Position()) &&
        (!point || CameraTo(rp->GetTransform().Position()) > CameraTo(point->GetTransform().Position())))
      point = rp.Get();
  ASSERT_TRUE(point);
  const glm::vec3 at = point->GetTransform().Position();
  Tap(Window(at));
  Frames(10);
  ASSERT_EQ(bm->currentRP.Get(), point) << "a tap selects the point";
  plovik::RPMenu& menu = *plovik::RPMenu::m;
  ASSERT_GT(menu.cg->Alpha(), 0.5f) << "and opens its menu";
  eng::Image& camImage = *World().FindObject("rp_goal_marker")->Get<eng::Image>();
  eng::Image& snapImage = *World().FindObject("rp_ring")->Get<eng::Image>();

  for (bool marked : {true, false, true}) {
    TapNamed("rp_goal_marker");
    EXPECT_EQ(point->isCamPoint, marked);
    EXPECT_EQ(camImage.sprite.texture, (marked ? menu.selectedSprite : menu.defaultSprite)->texture);
  }
  const bool snapping = bm->snapping;
  TapNamed("rp_ring");
  EXPECT_NE(bm->snapping, snapping);
  EXPECT_EQ(snapImage.sprite.texture, (bm->snapping ? menu.selectedSprite : menu.warningSprite)->texture);
  TapNamed("rp_ring");
  EXPECT_EQ(bm->snapping, snapping);
  Shot("play_controls_point_menu");

  TapNamed("buildPlay");
  Frames(5);
  if (World().FindObject("cancel") && World().FindObject("cancel")->ActiveInHierarchy()) TapNamed("play");
  ASSERT_TRUE(RunUntil([&] { return gm->gameMode == GameManager::GameMode::play; }, 5));
  Frames(120);
  const float before = CameraTo(at);
  ASSERT_GT(before, 20) << "the camera starts away from the point";
  PlayMenu("NextPOI");
  ASSERT_TRUE(RunUntil([&] { return CameraTo(at) < 2; }, 4)) << "still " << CameraTo(at) << " from it";
  Shot("play_controls_next_point");
  // The only marked point: the control comes back to it.
  PlayMenu("NextPOI");
  Frames(120);
  EXPECT_LT(CameraTo(at), 2);
}

// Drawing with the finger on the track's end shows the magnifier's window
// above the finger, on screen, with the new track's end in it.
TEST_F(PlayControls, DrawingTrackShowsTheMagnifierAboveTheFinger) {
  ASSERT_NO_FATAL_FAILURE(EnterBuild());
  auto* bm = plovik::BuildManager::bm.Get();
  if (bm->offsetMode != plovik::BuildManager::OffsetMode::none) TapNamed("offset");
  ASSERT_EQ(bm->offsetMode, plovik::BuildManager::OffsetMode::none);
  // A point in the lower half of the screen, so that the window fits above it.
  plovik::RailPoint* point = nullptr;
  const float height = static_cast<float>(app->GetWindow().DrawableSize().y);
  for (const auto& rp : gm->railPoints)
    if (rp && !rp->startPoint && OnScreen(rp->GetTransform().Position()) &&
        Window(rp->GetTransform().Position()).y > height * 0.5f)
      point = rp.Get();
  ASSERT_TRUE(point);
  const glm::vec2 from = Window(point->GetTransform().Position());
  eng::InputEvent e;
  e.finger = 0;
  e.type = eng::InputEventType::FingerDown;
  e.position = from;
  app->Feed(e);
  Frames(5);
  e.type = eng::InputEventType::FingerMove;
  glm::vec2 finger = from;
  for (int i = 1; i <= 12; ++i) {
    finger = from + glm::vec2(0, -12.0f * static_cast<float>(i));
    e.position = finger;
    app->Feed(e);
    Frames(5);
  }
  Frames(30);
  ASSERT_TRUE(plovik::SecondViewCam::svc && plovik::SecondViewCam::svc->IsRendering()) << "no track is being drawn";
  plovik::SecondViewTarget& svt = *plovik::SecondViewTarget::svt;
  ASSERT_TRUE(svt.ri);
  EXPECT_TRUE(svt.ri->Enabled()) << "the window shows the magnified picture";
  const glm::vec2 window = WindowCentre(svt.GetObject());
  const glm::ivec2 size = app->GetWindow().DrawableSize();
  EXPECT_TRUE(window.x > 0 && window.y > 0 && window.x < static_cast<float>(size.x) &&
              window.y < static_cast<float>(size.y))
      << "the window at " << window.x << "," << window.y << " is off screen";
  EXPECT_LT(glm::distance(window, finger), 400) << "the window stands by the finger at " << finger.x << "," << finger.y;
  EXPECT_LT(window.y, finger.y) << "above it";
  glm::vec2 corners[4];
  svt.rt->ScreenCorners(corners);
  EXPECT_GT(corners[2].y - corners[0].y, 0.2f * height) << "a quarter of the screen's height, not a thumbnail";
  Shot("play_controls_magnifier");
  // The line runs from the window's centre to the finger.
  ASSERT_TRUE(svt.lineRT);
  glm::vec2 line[4];
  svt.lineRT->ScreenCorners(line);
  const glm::vec2 fingerUp(finger.x, height - finger.y);
  const glm::vec2 near = (line[0] + line[3]) * 0.5f;
  const glm::vec2 far = (line[1] + line[2]) * 0.5f;
  EXPECT_LT(glm::distance(near, window * glm::vec2(1, -1) + glm::vec2(0, height)), 4) << "it starts at the window";
  EXPECT_LT(glm::distance(far, fingerUp), 12) << "it ends at the finger, not at " << far.x << "," << far.y;
  // The window shows the magnified paper with the new track's pencil on it:
  // mostly light, with dark strokes where the rails run, never black.
  ASSERT_TRUE(RunUntil([&] { return svt.cgm->cg->Alpha() >= 1; }, 120)) << "the window fades in";
  const eng::PixelImage img = app->GetRenderer().ReadPixels();
  glm::vec2 view[4];
  svt.ri->GetObject().Get<eng::RectTransform>()->ScreenCorners(view);
  const glm::ivec2 lo = glm::clamp(glm::ivec2(view[0]) + 4, glm::ivec2(0), img.size - 1);
  const glm::ivec2 hi = glm::clamp(glm::ivec2(view[2]) - 4, lo, img.size - 1);
  int light = 0;
  int pencil = 0;
  int black = 0;
  int all = 0;
  for (int y = lo.y; y <= hi.y; ++y)
    for (int x = lo.x; x <= hi.x; ++x) {
      const glm::ivec4 c = img.Pixel(x, y);
      const int grey = (c.x + c.y + c.z) / 3;
      light += grey > 180;
      pencil += grey < 140;
      black += grey < 20;
      ++all;
    }
  ASSERT_GT(all, 1000) << "the picture is " << hi.x - lo.x << "x" << hi.y - lo.y << " pixels";
  EXPECT_GT(light, all / 2) << "the picture is paper, not dark: " << light << " light pixels of " << all;
  EXPECT_LT(black, all / 20) << black << " black pixels of " << all;
  EXPECT_GT(pencil, all / 200) << "the drawn track's end shows in pencil: " << pencil << " dark pixels of " << all;
  e.type = eng::InputEventType::FingerUp;
  app->Feed(e);
  Frames(30);
  EXPECT_FALSE(svt.ri->Enabled()) << "letting go hides it";
}

// With the panel form, a selected train's panel moves the camera to the next
// switch on its route, and after the emergency brake turns the train about.
TEST_F(PlayControls, TheTrainPanelShowsTheNextSwitchAndTurnsABrakedTrain) {
  Enter(true);
  ASSERT_TRUE(RunUntil([&] { return ShedWithTrip() != nullptr; }, 40));
  eng::Ref<Loco> train = SendFrom(*ShedWithTrip());
  ASSERT_TRUE(train) << "no train left the shed";
  ASSERT_TRUE(RunUntil([&] { return train && train->coaches.size() >= 2 && train->GetNextSwitch(); }, 20));
  plovik::Switch* next = train->GetNextSwitch();
  ASSERT_TRUE(next);
  ASSERT_TRUE(RunUntil([&] { return OnScreen(train->TF().Position()); }, 10));
  Tap(Window(train->TF().Position()));
  Frames(10);
  plovik::TrainPanel& panel = *plovik::TrainPanel::tp;
  ASSERT_EQ(panel.l.Get(), train.Get()) << "a tap on the train selects it into the panel";
  ASSERT_TRUE(train->selected);
  Frames(30);  // the panel settles beside the train
  const auto onWindow = [&](const eng::Object& o) {
    const glm::vec2 at = WindowCentre(o);
    const glm::ivec2 size = app->GetWindow().DrawableSize();
    return at.x > 0 && at.y > 0 && at.x < static_cast<float>(size.x) && at.y < static_cast<float>(size.y);
  };
  EXPECT_TRUE(onWindow(panel.GetObject())) << "the panel stands on screen";
  EXPECT_LT(glm::distance(WindowCentre(panel.GetObject()), Window(train->TF().Position())), 400) << "beside its train";
  Shot("play_controls_train_panel");
  const glm::vec3 switchAt = next->GetTransform().Position();
  TapNamed("NextCrossing");
  ASSERT_TRUE(RunUntil([&] { return CameraTo(switchAt) < 2; }, 4)) << "still " << CameraTo(switchAt) << " from it";

  // The brake from the power-up bar stops every train; the panel then offers the turn.
  TapNamed("Handle");
  Frames(20);
  TapNamed("EBrake");
  ASSERT_TRUE(RunUntil([&] { return train && train->currentSpeed < 0.1f; }, 10));
  ASSERT_EQ(train->drivingState, Loco::DrivingState::EBrake);
  if (!train->selected) Tap(Window(train->TF().Position()));
  Frames(10);
  eng::Object* turn = World().FindObject("Turn");
  ASSERT_TRUE(turn && turn->ActiveInHierarchy()) << "the turn button shows for a braked train";
  EXPECT_TRUE(onWindow(*turn));
  const glm::vec3 head = train->TF().Position(), forward = train->TF().Forward();
  const glm::vec3 tail = train->coaches.back()->TF().Position();
  Tap(WindowCentre(*turn));
  Frames(2);
  EXPECT_EQ(train->drivingState, Loco::DrivingState::ReadyForDeparture);
  EXPECT_LT(glm::distance(train->TF().Position(), tail), 1) << "the locomotive stands where the last car stood";
  EXPECT_LT(glm::dot(train->TF().Forward(), forward), -0.9f) << "facing back";
  EXPECT_FALSE(turn->ActiveInHierarchy());
  Shot("play_controls_turned");
  // Sent off again, it drives away from where its head was.
  TapNamed("Interact");
  ASSERT_TRUE(RunUntil(
      [&] { return !train || glm::distance(train->TF().Position(), head) > glm::distance(tail, head) + 10; }, 15));
}

// A train that reaches its platform while the camera looks elsewhere raises
// the event bubble: it stands wholly on screen at the border nearest the
// train, on the line from the screen's middle towards it, and its tail
// points at the train. A tap on it brings the camera to the train and selects it.
TEST_F(PlayControls, TheEventBubbleOfATrainOffScreenStandsAtTheBorderAndPointsAtIt) {
  Enter();
  plovik::EventIndicator& ei = *plovik::EventIndicator::ei;
  // Close in on the platform.
  for (int i = 0; i < 4; ++i) Spread();
  const glm::vec2 size(app->GetWindow().DrawableSize());
  const glm::vec2 mid = size * 0.5f;
  // A stopping trip is sent from its shed's panel, which stays on screen.
  eng::Ref<Loco> train = SendStoppingTrain();
  ASSERT_TRUE(train) << "a stopping train of level 1 waits at its platform";
  // The view is pushed away until the train is out of sight; a waiting train
  // tells of itself again within ten seconds.
  for (int i = 0; i < 6 && train && train->IsVisible(); ++i) {
    const glm::vec2 away = glm::normalize(Window(train->TF().Position()) - mid) * 0.35f * size.y;
    Pan(mid - away, mid + away);
  }
  ASSERT_TRUE(train && !train->IsVisible()) << "the train stays in sight";
  const auto shown = [&] { return !ei.events.empty() && ei.events.front().parent == train && ei.cg->Alpha() >= 1; };
  ASSERT_TRUE(RunUntil(shown, 15)) << "no event of the train out of sight";
  Frames(20);  // the follower eases into place
  Shot("play_controls_event_bubble");
  ASSERT_FALSE(ei.events.empty());
  ASSERT_TRUE(train);
  const plovik::EventIndicator::EventType type = ei.events.front().eventType;
  const glm::vec2 at = Window(train->TF().Position());
  EXPECT_FALSE(OnScreen(train->TF().Position())) << "the train is out of sight";
  const glm::vec2 bubble = WindowCentre(ei.GetObject());
  // Wholly on screen: the round bubble turns, so its rectangle's corners may not be.
  glm::vec2 corners[4];
  ei.GetObject().Get<eng::RectTransform>()->ScreenCorners(corners);
  const float radius = glm::distance(corners[0], corners[1]) / 2;
  EXPECT_TRUE(bubble.x >= radius - 1 && bubble.y >= radius - 1 && bubble.x <= size.x - radius + 1 &&
              bubble.y <= size.y - radius + 1)
      << "the bubble at " << bubble.x << "," << bubble.y;
  // On the line from the middle towards the train, at the border.
  const glm::vec2 toTrain = glm::normalize(at - mid), toBubble = glm::normalize(bubble - mid);
  EXPECT_GT(glm::dot(toTrain, toBubble), std::cos(glm::radians(15.0f)))
      << "the bubble at " << bubble.x << "," << bubble.y << " is not towards the train at " << at.x << "," << at.y;
  const float border = std::min({bubble.x, bubble.y, size.x - bubble.x, size.y - bubble.y});
  EXPECT_LT(border, 100) << "the bubble stands " << border << " pixels in from the border";
  // Its tail, drawn at its top, points at the train.
  const glm::vec2 up = glm::normalize((corners[2] + corners[3]) - (corners[0] + corners[1])) * glm::vec2(1, -1);
  EXPECT_GT(glm::dot(up, glm::normalize(at - bubble)), std::cos(glm::radians(20.0f)))
      << "the bubble's top faces " << up.x << "," << up.y;
  // The icon stays upright however the bubble turns.
  eng::Object* icon = nullptr;
  for (const auto& o : ei.allImages)
    if (o && o->ActiveInHierarchy()) icon = o.Get();
  ASSERT_TRUE(icon) << "the event's icon shows";
  icon->Get<eng::RectTransform>()->ScreenCorners(corners);
  EXPECT_NEAR(corners[3].x, corners[0].x, 1) << "upright";
  EXPECT_GT(corners[3].y, corners[0].y);

  Tap(bubble);
  ASSERT_TRUE(RunUntil([&] { return !train || OnScreen(train->TF().Position()); }, 4))
      << "the camera comes to the train";
  if (type == plovik::EventIndicator::EventType::Waiting || type == plovik::EventIndicator::EventType::Departure) {
    EXPECT_TRUE(train && train->selected) << "and the waiting train is selected";
  }
}

// A train out of sight beyond the lower right corner would put the bubble
// under the build/play switch there: it stops short of the switch at the
// border instead, and its tail still points at the train.
TEST_F(PlayControls, TheEventBubbleStopsShortOfTheBuildPlaySwitchInTheLowerRightCorner) {
  // In a square window the camera, which stops at the level's edge, can
  // leave the waiting train beyond the lower right corner.
  Open({800, 800});
  Enter();
  plovik::EventIndicator& ei = *plovik::EventIndicator::ei;
  for (int i = 0; i < 4; ++i) Spread();
  const glm::vec2 size(app->GetWindow().DrawableSize());
  const glm::vec2 mid = size * 0.5f;
  eng::Ref<Loco> train = SendStoppingTrain();
  ASSERT_TRUE(train) << "a stopping train of level 1 waits at its platform";
  // The view is pushed until the waiting train lies beyond the lower right
  // corner, on the screen's diagonal; where the camera stops at the level's
  // edge, closing in further pushes the train out.
  const glm::vec2 target = mid + (size - mid) * 1.3f;
  bool closedIn = false;
  for (int i = 0; i < 12 && train; ++i) {
    glm::vec2 d = target - Window(train->TF().Position());
    if (glm::length(d) < 20) break;
    if (glm::length(d) > 0.6f * size.y) d = glm::normalize(d) * 0.6f * size.y;
    const glm::vec2 before = Window(train->TF().Position());
    Pan(mid - d * 0.5f, mid + d * 0.5f);
    if (glm::distance(Window(train->TF().Position()), before) < 10) {
      if (closedIn) break;
      Spread();
      closedIn = true;
    }
  }
  ASSERT_TRUE(train && !train->IsVisible()) << "the train stays in sight";
  const auto shown = [&] { return !ei.events.empty() && ei.events.front().parent == train && ei.cg->Alpha() >= 1; };
  ASSERT_TRUE(RunUntil(shown, 15)) << "no event of the train out of sight";
  Frames(10);  // the follower eases into place
  Shot("play_controls_event_bubble_corner");
  ASSERT_TRUE(train && !ei.events.empty() && ei.events.front().parent == train);

  // Window rectangles, top-left origin: the switch's, and the bubble's
  // square as it stands before its turning (its disc and tail lie within).
  eng::Object* button = World().FindObject("BuildPlaySwitch");
  ASSERT_TRUE(button && button->ActiveInHierarchy());
  glm::vec2 c[4];
  button->Get<eng::RectTransform>()->ScreenCorners(c);
  const glm::vec2 buttonLo(std::min(c[0].x, c[2].x), size.y - std::max(c[0].y, c[2].y));
  const glm::vec2 buttonHi(std::max(c[0].x, c[2].x), size.y - std::min(c[0].y, c[2].y));
  ei.GetObject().Get<eng::RectTransform>()->ScreenCorners(c);
  const float radius = glm::distance(c[0], c[1]) / 2;
  const auto overlaps = [&](glm::vec2 centre) {
    return centre.x + radius > buttonLo.x && centre.x - radius < buttonHi.x && centre.y + radius > buttonLo.y &&
           centre.y - radius < buttonHi.y;
  };
  // Where the line from the middle towards the train leaves the screen, kept
  // wholly on it: the bubble would stand under the switch there.
  const glm::vec2 at = Window(train->TF().Position());
  const glm::vec2 dir = at - mid;
  const float t = std::min((size.x * 0.5f) / std::abs(dir.x), (size.y * 0.5f) / std::abs(dir.y));
  const glm::vec2 onRay = glm::clamp(mid + dir * t, glm::vec2(radius), size - radius);
  ASSERT_TRUE(overlaps(onRay)) << "the train at " << at.x << "," << at.y << " is not behind the switch";

  const glm::vec2 bubble = WindowCentre(ei.GetObject());
  EXPECT_FALSE(overlaps(bubble)) << "the bubble at " << bubble.x << "," << bubble.y << " lies under the switch at "
                                 << buttonLo.x << "," << buttonLo.y << " to " << buttonHi.x << "," << buttonHi.y;
  EXPECT_TRUE(bubble.x >= radius - 1 && bubble.y >= radius - 1 && bubble.x <= size.x - radius + 1 &&
              bubble.y <= size.y - radius + 1)
      << "the bubble at " << bubble.x << "," << bubble.y << " is not wholly on screen";
  // Beside the switch at the border, not pushed into the play area.
  const float border = std::min({bubble.x, bubble.y, size.x - bubble.x, size.y - bubble.y});
  EXPECT_LT(border, radius + 10) << "the bubble stands " << border << " pixels in from the border";
  EXPECT_LT(glm::distance(bubble, onRay), 2.5f * radius) << "the bubble went far from the corner";
  const glm::vec2 up = glm::normalize((c[2] + c[3]) - (c[0] + c[1])) * glm::vec2(1, -1);
  EXPECT_GT(glm::dot(up, glm::normalize(at - bubble)), std::cos(glm::radians(10.0f)))
      << "the bubble's top faces " << up.x << "," << up.y;

  // A tap on the bubble beside the switch still brings the camera to the train.
  Tap(bubble);
  ASSERT_TRUE(RunUntil([&] { return !train || OnScreen(train->TF().Position()); }, 4))
      << "the camera comes to the train";
}

// The through-only power-up takes the stop out of every queued trip, shows
// them as through trips, and the scheduler queues only through trips while it runs.
TEST_F(PlayControls, ThroughOnlyTurnsEveryQueuedTripIntoAThroughTrip) {
  Enter();
  auto& sched = *plovik::Scheduler::s;
  const auto stopping = [&] {
    for (const auto& w : tm->trainWeavers)
      if (w && !w->spawned && w->t && w->t->stop) return true;
    return false;
  };
  ASSERT_TRUE(RunUntil(stopping, 60)) << "level 1 queues a stopping trip";
  TapNamed("Handle");
  Frames(20);
  TapNamed("ThroughOnly");
  EXPECT_TRUE(sched.throughOnly);
  EXPECT_FALSE(stopping());
  for (auto* b : World().FindComponents<plovik::TAButton>())
    if (b->tw && !b->tw->spawned) {
      EXPECT_EQ(b->GetButtonState(), plovik::TAButton::ButtonState::through);
    }
  Frames(30);
  Shot("play_controls_through_only");
  // Trips queued while it runs stop nowhere either.
  RunUntil([&] { return stopping(); }, 20);
  EXPECT_FALSE(stopping());
}

// Two trains meeting inside a shed: the second leaves the shed the first is
// driving into. The crash is a tunnel explosion at the shed, and each car
// that comes to rest inside it vanishes.
TEST_F(PlayControls, TrainsThatMeetInsideAShedExplodeThereAndVanish) {
  Enter();
  ASSERT_EQ(gm->locoSheds.size(), 2u);
  ASSERT_TRUE(RunUntil([&] { return Queued(*gm->locoSheds[0]) && Queued(*gm->locoSheds[1]); }, 90))
      << "both sheds queue a trip";
  eng::Ref<Loco> first = SendFrom(*gm->locoSheds[0]);
  const bool fromFirst = bool(first);
  if (!first) first = SendFrom(*gm->locoSheds[1]);
  ASSERT_TRUE(first);
  LocoShed& b = *gm->locoSheds[fromFirst ? 1 : 0];
  ASSERT_TRUE(RunUntil([&] { return !first || b.IsPointInShed(first->TF().Position()); }, 90))
      << "the first train drives into the other shed";
  eng::Ref<Loco> second = SendFrom(b);
  ASSERT_TRUE(second) << "the other shed's trip could not be sent";
  ASSERT_TRUE(RunUntil([&] { return first && second && first->crashed && second->crashed; }, 20));
  EXPECT_TRUE(first->tunnelExploded && second->tunnelExploded);
  EXPECT_TRUE(World().FindObject("TunnelExplosion")) << "the explosion is the shed's";
  EXPECT_FALSE(World().FindObject("Explosion")) << "not the open track's";
  Frames(120);
  Shot("play_controls_shed_crash");
  int inShed = 0;
  for (Loco* l : {first.Get(), second.Get()}) {
    std::vector<plovik::Coach*> cars{l->c.Get()};
    for (const auto& car : l->coaches) cars.push_back(car.Get());
    for (plovik::Coach* car : cars) {
      if (!car) continue;
      const bool inside = b.IsPointInShed(car->TF().Position());
      if (inside) ++inShed;
      if (inside) {
        EXPECT_FALSE(car->mr->Enabled()) << "a car at rest in the shed is hidden";
      }
    }
  }
  EXPECT_GT(inShed, 0);
}

}  // namespace
