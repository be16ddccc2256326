/*
 * Runs the level camera from three sources of motion: a tween for automatic moves, an eased zoom
 * advanced by StepAutoZoom, and a glide whose velocity is moveDelta. Input methods such as Move
 * and Hold only change that velocity; Glide applies it once per tick, brakes it and keeps the
 * position inside the bounds. The bounds come from the play polygon through MoveToStart, which
 * OnCreate calls first. A pan stops a running tween, while a pinch is ignored until an automatic
 * zoom has ended.
 */
#include "dispatch/game_cam.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "shell/game_manager.h"
#include "shell/loading_screen.h"
#include "toolkit/tween_pos_go.h"
#include "track/play_polygon.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"

#include <algorithm>
#include "tutorial/tutorial_manager.h"

namespace plovik {

eng::Ref<GameCam> GameCam::gc;

namespace {

bool TutorialRuns() { return static_cast<bool>(TutorialManager::tm); }

constexpr float kTutorialBack = 50;
constexpr float kFramingShare = 0.3125f;
constexpr float kIntroShare = 0.325f;
constexpr float kIntroDelay = 1;
constexpr float kIntroSeconds = 4;
constexpr float kPanFactor = 0.7f;
constexpr float kZoomFactor = -30;
constexpr float kZoomDivisor = 25;
constexpr float kGlideBrake = 5;
constexpr float kHoldBrake = 20;
/// A glide slower than this (squared, units per second) stops.
constexpr float kGlideStopSqr = 100;

// Looking straight down with screen up along +z: a plain look-at
// degenerates there.
const glm::quat kDown = eng::QuatFromEuler({90, 0, 0});

glm::ivec2 ScreenSize() { return eng::Camera::ScreenSize(); }

}  // namespace

void GameCam::OnCreate() {
  gc = this;
  c = GetObject().Get<eng::Camera>();
  tp = GetObject().Get<TweenPosGO>();
  MoveToStart(false);
  moveDelta = glm::vec3(0.0f);
  // The max keeps a reported width of 0 from dividing by zero.
  resolutionFactor = 1280.0f / static_cast<float>(std::max(1, ScreenSize().x));
}

float GameCam::Diagonal() const {
  if (!PlayPolygon::pp) return 0;
  return glm::distance(PlayPolygon::pp->minExt, PlayPolygon::pp->maxExt);
}

void GameCam::MoveToStart() { MoveToStart(false); }

void GameCam::MoveToStart(bool anim) {
  if (!PlayPolygon::pp) return;
  const PlayPolygon& pp = *PlayPolygon::pp;
  xMin = pp.minExt.x;
  xMax = pp.maxExt.x;
  zMin = pp.minExt.z;
  zMax = pp.maxExt.z;
  if (!anim) {
    lookAt = pp.center;
    GetTransform().SetPosition(pp.center + glm::vec3(0, kHeight, 0));
    if (c) c->orthographicSize = kOpeningSize;
    GetTransform().SetRotation(kDown);
    return;
  }
  glm::vec3 target = pp.center;
  if (TutorialRuns()) target.z -= kTutorialBack;
  AutoMoveToPosition(target + glm::vec3(0, kHeight, 0), 1);
  AutoZoomToScale(Diagonal() * kFramingShare, 1);
}

void GameCam::AutoMoveToPosition(glm::vec3 v) { AutoMoveToPosition(v, 1); }

void GameCam::AutoMoveToPosition(glm::vec3 v, float duration) {
  const float height = PlayPolygon::pp ? PlayPolygon::pp->center.y : 0.0f;
  // Only x and z of v count, so callers can pass a point on the ground, such as a train's
  // position.
  const glm::vec3 target(v.x, height + kHeight, v.z);
  if (tp) {
    tp->Play(GetTransform().Position(), target, duration, false);
  } else {
    GetTransform().SetPosition(target);
  }
}

// The goal is not held to kMinSize and kMaxSize; those limits act on the next pinch. speedFactor
// is a divisor in StepAutoZoom and must be above 0.
void GameCam::AutoZoomToScale(float oS, float speedFactor) {
  autoZoom = true;
  time = 0;
  speed = speedFactor;
  goal = oS;
  start = c ? c->orthographicSize : oS;
}

void GameCam::Move(glm::vec3 delta) {
  if (TutorialRuns()) return;
  if (tp) tp->Stop();
  const glm::ivec2 screen = ScreenSize();
  const float size = c ? c->orthographicSize : kOpeningSize;
  glm::vec3 v = delta * resolutionFactor * kPanFactor;
  v.x *= static_cast<float>(screen.x) / 1280.0f;
  v.z *= static_cast<float>(screen.y) / 800.0f;
  // Speed grows with the visible area, so a drag feels alike at each zoom. On a 1280 x 800 screen
  // at size 200, a delta of 10 becomes 10 * 0.7 * 20 = 140 units per second.
  v *= size / 10.0f;
  ApplyBounds();
  moveDelta = v;
  BuildManager* bm = BuildManager::bm.Get();
  // The ground moves under the finger while a segment is drawn, so its end is worked out again
  // from the finger's screen position.
  if (bm && bm->building && bm->currentRailSegment) {
    eng::Input* input = eng::Input::Current();
    if (input && !input->Fingers().empty()) bm->UpdateBuild(input->Fingers().front().position);
  }
}

void GameCam::Zoom(float scale) {
  if (autoZoom || TutorialRuns() || !c) return;
  if (c->orthographic) {
    float s = c->orthographicSize;
    // Proportional to the current size: at 200 on a 1280 wide screen, scale 1.1 takes off 0.1 * 30
    // * 200 / 25 = 24, giving 176.
    s += (scale - 1) * resolutionFactor * kZoomFactor * s / kZoomDivisor;
    c->orthographicSize = std::clamp(s, kMinSize, kMaxSize);
    moveDelta = glm::vec3(0.0f);
  } else {
    const float dt = eng::Clock::Get().SmoothDeltaTime();
    GetTransform().SetPosition(GetTransform().Position() + glm::vec3(0, (scale - 1) * -1000 * dt, 0));
  }
}

void GameCam::Hold() { moveDelta *= 1 - kHoldBrake * eng::Clock::Get().SmoothDeltaTime(); }

void GameCam::StopMotion() { moveDelta = glm::vec3(0.0f); }

void GameCam::ShowPOI() {
  if (!GameManager::gm) return;
  const auto& points = GameManager::gm->railPoints;
  const int n = static_cast<int>(points.size());
  auto flagged = [&](int i) { return points[i] && points[i]->isCamPoint; };
  int found = -1;
  // Searches behind the last shown point, then wraps to the front. With flagged points 2 and 5 and
  // 5 shown last, the result is 2. If no other point is flagged, the camera stays.
  for (int i = currentPoiID + 1; i < n && found < 0; ++i)
    if (flagged(i)) found = i;
  for (int i = 0; i < std::min(currentPoiID, n) && found < 0; ++i)
    if (flagged(i)) found = i;
  if (found < 0) return;
  AutoMoveToPosition(points[found]->GetTransform().Position(), 1);
  currentPoiID = found;
}

void GameCam::RotateCameraByAngle(float /*angle*/) {}

void GameCam::Tick() {
  IntroZoom();
  StepAutoZoom();
  Glide();
}

void GameCam::IntroZoom() {
  if (startAnim) return;
  if (!LoadingScreen::ls || LoadingScreen::ls->loading) return;
  // One tick counts for 0.05 s at most, so a long frame after loading cannot use up the delay.
  startDelay += std::clamp(eng::Clock::Get().SmoothDeltaTime(), 0.0f, 0.05f);
  if (startDelay <= kIntroDelay) return;
  AutoZoomToScale(Diagonal() * kIntroShare, kIntroSeconds);
  startAnim = true;
}

void GameCam::StepAutoZoom() {
  if (!autoZoom) return;
  time += eng::Clock::Get().SmoothDeltaTime() / speed;
  const float t = time;
  // Smooth start and stop: progress 0.25 gives about 0.10, and 0.5 gives 0.5. The clamp makes a
  // last step beyond 1 land exactly on goal.
  const float e = std::clamp(t * t * t * (t * (6 * t - 15) + 10), 0.0f, 1.0f);
  if (c) c->orthographicSize = start + (goal - start) * e;
  if (time >= 1) autoZoom = false;
}

void GameCam::Glide() {
  // In other modes a leftover velocity is cleared, so it cannot resume when play goes on.
  const bool moving = GameManager::gm && (GameManager::gm->gameMode == GameManager::GameMode::build ||
                                          GameManager::gm->gameMode == GameManager::GameMode::play);
  if (moving && glm::dot(moveDelta, moveDelta) > kGlideStopSqr) {
    const float dt = eng::Clock::Get().UnscaledDeltaTime();
    lookAt += moveDelta * dt;
    GetTransform().SetPosition(GetTransform().Position() + moveDelta * dt);
    moveDelta *= 1 - kGlideBrake * dt;
    ApplyBounds();
  } else if (moveDelta != glm::vec3(0.0f)) {
    moveDelta = glm::vec3(0.0f);
  }
}

void GameCam::ApplyBounds() {
  glm::vec3 p = GetTransform().Position();
  if (p.x < xMin) p.x = xMin;
  if (p.x > xMax) p.x = xMax;
  if (p.z < zMin) p.z = zMin;
  if (p.z > zMax) p.z = zMax;
  GetTransform().SetPosition(p);
}

}  // namespace plovik
