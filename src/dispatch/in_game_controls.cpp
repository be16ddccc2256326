/*
 * Translates touches, taps and the back button into actions on track, signals, trains and camera.
 * A finger down picks cMode in SelectControlMode, gestures then arrive through OnGesture and act
 * by that mode, and OnRelease finishes or cancels what was begun and resets it. Taps take a
 * separate path: OnTap casts a ray and passes the hits to TapBuild or TapPlay by game mode. The
 * finger list kept in fingers_ feeds the drag methods between events. Tick adds what must go on
 * under a still finger, edge scrolling and braking.
 */
#include "dispatch/in_game_controls.h"

#include "ads/ad_manager.h"
#include "ads/ad_provider.h"
#include "ads/ig_interstitial.h"
#include "construction/build_manager.h"
#include "construction/layout_manager.h"
#include "construction/save_reminder.h"
#include "dispatch/game_cam.h"
#include "dispatch/train_guide.h"
#include "dispatch/train_panel.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/spline/spline_component.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"
#include "shell/power_up_bar.h"
#include "track/play_polygon.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_menu.h"
#include "track/signal.h"
#include "track/signal_build.h"
#include "track/signal_panel.h"
#include "track/switch.h"
#include "trains/approach_indicator.h"
#include "trains/coach.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/scheduler.h"
#include "trains/train_manager.h"

#include <algorithm>
#include <cctype>
#include <string>
#include "tutorial/tutorial_manager.h"

namespace plovik {

eng::Ref<InGameControls> InGameControls::igc;

namespace {

bool TutorialRuns() { return static_cast<bool>(TutorialManager::tm); }

constexpr int kRailPointLayer = 8;
constexpr int kSwitchLayer = 9;
constexpr int kSignalLayer = 10;
constexpr int kTrainLayer = 11;
constexpr int kIgnoredLayer = 12;
constexpr int kMarkerLayer = 16;

// Both bounds are squared distances and double as the score for no result. A candidate must be
// strictly nearer, so one that cannot be measured never wins.
constexpr float kHitBound = 99999;
constexpr float kSegmentBound = 9999;
/// World units from a track within which a hold or tap finds it.
constexpr float kTrackReach = 20;
constexpr float kTrainBound = 999;
/// Squared world units: a tap this near a train acts on it.
constexpr float kNearTrainSqr = 300;
// Seconds after a rail point was selected before a tap on it counts as a second tap.
constexpr float kSecondTapDelay = 0.2f;
constexpr float kHoldWindowFrom = 0.1f;
constexpr float kHoldWindowTo = 0.2f;
constexpr float kHoldGauge = 0.9f;
constexpr std::size_t kTouchSamples = 5;
// Share of the screen at each border that scrolls the camera while track is drawn.
constexpr float kEdge = 0.1f;
constexpr float kEdgePush = 6;
constexpr float kEdgeBrake = 5;
constexpr float kHoldStillSqr = 0.5f;

bool InBuild() { return GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::build; }

bool TrainJustTurned() { return TrainPanel::tp && TrainPanel::tp->trainJustTurned; }

glm::vec2 Screen() { return glm::vec2(eng::Camera::ScreenSize()); }

float Dt() { return eng::Clock::Get().DeltaTime(); }

// Squared distance from the hit point to the centre of the object hit. It prefers the object the
// finger is most centred on, not the one closest to the camera.
float CentreDistance(const eng::RayHit& h) {
  if (!h.object) return kHitBound;
  const glm::vec3 d = h.point - h.object->GetTransform().Position();
  return glm::dot(d, d);
}

/// The hit with the smallest centre distance among those passing test; the
/// first hit when none passes. hits must not be empty.
template <class Test>
const eng::RayHit& NearestHit(const std::vector<eng::RayHit>& hits, Test test) {
  const eng::RayHit* best = nullptr;
  float bound = kHitBound;
  for (const eng::RayHit& h : hits) {
    if (!test(h)) continue;
    const float d = CentreDistance(h);
    if (d < bound) {
      bound = d;
      best = &h;
    }
  }
  // The result refers into hits, so it is valid only as long as the caller keeps that vector.
  return best ? *best : hits.front();
}

int LayerOf(const eng::RayHit& h) { return h.object ? h.object->Layer() : -1; }

// Looks from the hit object up through its parents, because the collider that was hit may be a
// child of the object wanted. Null when there is none.
template <class T>
T* FindUp(const eng::RayHit& h) {
  return h.object ? h.object->GetInParent<T>() : nullptr;
}

float SqrTrackDistance(const RailSegment& rs, glm::vec3 p) {
  if (!rs.meshSpline) return kSegmentBound;
  const eng::Spline& s = rs.meshSpline->GetSpline();
  if (!s.Initialised()) return kSegmentBound;
  // Measured to the nearest point of the curve, so a long segment is found along its whole length
  // and not just near its centre.
  const glm::vec3 d = p - s.PositionAt(s.NearestT(p));
  return glm::dot(d, d);
}

/// The rail segment nearest to p by track distance, with its squared distance.
RailSegment* NearestSegment(glm::vec3 p, float& sqrDist) {
  // Set before the early return, so the caller reads a distance out of reach when no segment is
  // found. Segments about 100 units away or more are not found at all.
  sqrDist = kSegmentBound;
  RailSegment* best = nullptr;
  if (!GameManager::gm) return nullptr;
  for (const auto& r : GameManager::gm->railSegments) {
    if (!r) continue;
    const float d = SqrTrackDistance(*r, p);
    if (d < sqrDist) {
      sqrDist = d;
      best = r.Get();
    }
  }
  return best;
}

glm::vec3 SurfacePoint(glm::vec2 screen) {
  return PlayPolygon::pp ? PlayPolygon::pp->ProjectScreenPointToSurface(screen) : glm::vec3(0.0f);
}

std::string Lower(std::string s) {
  // The unsigned char matters: tolower is undefined for negative values, which a plain char can
  // hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char ch) { return std::tolower(ch); });
  return s;
}

}  // namespace

void InGameControls::OnCreate() {
  igc = this;
  rpMode = RailPointMode::Default;
  cMode = ControlMode::None;
  touchPositions.clear();
  avgTouchPosition = glm::vec3(0.0f);
  eng::Input* input = eng::Input::Current();
  if (!input) return;
  input->OnFingerDown(*this, [this](const eng::Finger& f) { SelectControlMode(f); });
  input->OnFingerUp(*this, [this](const eng::Finger& f) { OnRelease(f); });
  input->OnTap(*this, [this](const eng::Finger& f) { OnTap(f); });
  input->OnGesture(*this, [this](const eng::Gesture& g) { OnGesture(g); });
}

void InGameControls::OnDestroyed() {
  // The input system drops the listeners of a destroyed owner by itself.
  if (igc.Get() == this) igc.Reset();
}

std::vector<eng::RayHit> InGameControls::Cast(glm::vec2 screen, bool railPointsOnly) const {
  eng::Camera* cam = eng::Camera::Main();
  if (!cam) return {};
  // With the mask, a train or signal lying over a rail point cannot take the hit from it.
  const eng::LayerMask mask = railPointsOnly ? eng::LayerBit(kRailPointLayer) : eng::kAllLayers;
  return eng::Physics::RaycastAll(cam->ScreenPointToRay(screen), kRayRange, mask);
}

// What a finger can pick in build mode. Other layers still appear among the hits but win only as
// NearestHit's fallback, and callers then check the layer again.
bool InGameControls::IsLayerRelevant(const eng::RayHit& hit) {
  const int layer = LayerOf(hit);
  return layer == kRailPointLayer || layer == kSignalLayer;
}

bool InGameControls::ShortTap(const eng::Finger& finger) const {
  // Squared pixels against linear ones, as the game has always measured it.
  return glm::dot(finger.delta, finger.delta) < kShortTap * Screen().y;
}

// --- finger down -------------------------------------------------------------

void InGameControls::SelectControlMode(const eng::Finger& finger) {
  // Cleared before the early return, so a new stroke never averages in positions from the last
  // one.
  touchPositions.clear();
  if (finger.overUi || TrainJustTurned()) return;
  // The default for a press; the build branches below replace it. Outside build mode a press can
  // therefore only move the camera, and the rest is left to taps.
  cMode = ControlMode::Camera;
  if (GameCam::gc) GameCam::gc->StopMotion();
  if (!InBuild() || !BuildManager::bm) return;
  BuildManager& bm = *BuildManager::bm;
  if (bm.forceSignalBuild) {
    cMode = ControlMode::Signal;
    const std::vector<eng::RayHit> hits = Cast(finger.position, false);
    Signal* signal = nullptr;
    if (!hits.empty()) {
      // An existing signal under the finger is picked up for editing; a rail point, some other
      // object or no hit starts a new signal.
      const eng::RayHit& h = NearestHit(hits, IsLayerRelevant);
      if (LayerOf(h) == kSignalLayer) signal = FindUp<Signal>(h);
    }
    if (signal) {
      bm.SelectSignal(finger.position, signal);
    } else {
      bm.StartSignalBuild(finger.position);
    }
    return;
  }
  const std::vector<eng::RayHit> hits = Cast(finger.position, true);
  if (hits.empty()) return;
  rpMode = RailPointMode::Default;
  cMode = ControlMode::RailPoint;
  const eng::RayHit& h = NearestHit(hits, [](const eng::RayHit&) { return true; });
  // Leaving here keeps RailPoint mode with rpMode Default, a pair for which OnDrag neither builds
  // nor pans.
  if (!h.object || Lower(h.object->Name()).find("railpoint") == std::string::npos) return;
  RailPoint* rp = FindUp<RailPoint>(h);
  // Pressing the point that is already selected must not toggle it off, since the press may begin
  // a new segment. For a new point the clock restarts, so the tap that ends a quick press is not
  // taken as a second tap.
  if (!bm.currentRP || bm.currentRP.Get() != rp) {
    bm.ToggleRailPointSelection(rp);
    lastRPDelay = 0;
  }
  rpMode = RailPointMode::Building;
}

// --- gestures ----------------------------------------------------------------

void InGameControls::OnGesture(const eng::Gesture& gesture) {
  // Stored first, because OnDrag and CreateMeanBuildPosition read the fingers from here and not
  // from the gesture.
  fingers_ = gesture.fingers;
  if (gesture.pinchScale != 1) OnPinch(gesture.pinchScale);
  // A turned mouse wheel reports a hover finger that is not down: a zoom only.
  if (fingers_.empty() || !fingers_.front().down) return;
  if (glm::dot(gesture.screenDelta, gesture.screenDelta) > 0) {
    OnDrag(gesture.screenDelta.x, gesture.screenDelta.y);
  } else {
    OnHold(fingers_.front());
  }
}

void InGameControls::OnPinch(float scale) {
  BuildManager* bm = BuildManager::bm.Get();
  // A zoom and a half-drawn segment cannot go together: the segment is destroyed at once, before
  // CleanRailpoints runs, and the mode becomes Camera so that the rest of the gesture does not
  // build.
  if (bm && bm->currentRailSegment) {
    GetWorld().DestroyImmediate(bm->currentRailSegment->GetObject());
    bm->building = false;
    bm->CleanRailpoints();
    rpMode = RailPointMode::Default;
    cMode = ControlMode::Camera;
  }
  if (GameCam::gc) GameCam::gc->Zoom(scale);
}

void InGameControls::OnDrag(float dx, float dy) {
  if (SignalBuild::sb) SignalBuild::sb->Hide();
  if (fingers_.empty() || fingers_.front().overUi) return;
  const eng::Finger& first = fingers_.front();
  // Movement winds the hold time back, so a dragging finger does not ripen into a signal.
  holdTime -= Dt();
  HidePowerUpBars();
  BuildManager* bm = BuildManager::bm.Get();
  if (bm && bm->signalBuild && cMode == ControlMode::Signal) {
    const glm::vec2 moved = first.position - first.startPosition;
    // Small jitters leave the signal where it is: on a 1280 wide screen it follows after more than
    // 6.4 pixels from the start of the touch.
    const float limit = Screen().x / 200;
    if (glm::dot(moved, moved) > limit * limit) bm->UpdateSignalBuild(first.position);
    return;
  }
  // The first drag from a selected point starts a segment, and later ones stretch it to the
  // smoothed finger position. If the selection is gone, drawing stops until the next press.
  if (cMode == ControlMode::RailPoint && rpMode == RailPointMode::Building) {
    if (!bm || !bm->currentRP) {
      rpMode = RailPointMode::Default;
    } else if (bm->building && bm->currentRailSegment) {
      bm->UpdateBuild(CreateMeanBuildPosition());
      DragCam(first.position);
    } else {
      bm->StartBuild(first.position);
    }
    return;
  }
  if (cMode == ControlMode::Camera && GameCam::gc) GameCam::gc->Move(glm::vec3(-dx, 0, -dy));
}

// Returns the mean of up to four earlier samples, leaving out the newest, so the drawn track
// trails the finger smoothly. For x positions 10, 20, 30, 40 and 50 the result is 25. Each call
// adds a sample, so calling it twice per gesture would shorten the trail.
glm::vec2 InGameControls::CreateMeanBuildPosition() {
  const glm::vec2 p = fingers_.empty() ? glm::vec2(0.0f) : fingers_.front().position;
  touchPositions.emplace_back(p, 0);
  if (touchPositions.size() > kTouchSamples) touchPositions.erase(touchPositions.begin());
  if (touchPositions.size() == 1) {
    // No earlier sample to trail by: the finger itself.
    avgTouchPosition = touchPositions.front();
    return p;
  }
  const float n = static_cast<float>(touchPositions.size() - 1);
  glm::vec3 mean(0.0f);
  for (std::size_t i = 0; i + 1 < touchPositions.size(); ++i) mean += touchPositions[i] / n;
  avgTouchPosition = mean;
  return glm::vec2(mean);
}

void InGameControls::DragCam(glm::vec2 p) {
  const glm::vec2 screen = Screen();
  // blockBuildDrag holds back the right border only, and for a single call, since it is cleared at
  // the end.
  const bool atEdge = (p.x > (1 - kEdge) * screen.x && !blockBuildDrag) || p.x < kEdge * screen.x ||
                      p.y > (1 - kEdge) * screen.y || p.y < kEdge * screen.y;
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  if (atEdge) {
    const glm::vec2 c = screen * 0.5f;
    // The push grows with the distance from the centre, from -1 to 1 per axis: x 1216 of 1280
    // gives 0.9 * 6 = 5.4 per second.
    const glm::vec3 push = glm::vec3((p.x - c.x) / c.x, 0, (p.y - c.y) / c.y) * kEdgePush;
    buildDragSpeed += push * dt;
  }
  // Called away from the border too, so the scroll runs out gently under the brake.
  if (GameCam::gc) GameCam::gc->Move(buildDragSpeed);
  buildDragSpeed *= 1 - kEdgeBrake * dt;
  blockBuildDrag = false;
}

void InGameControls::OnHold(const eng::Finger& finger) {
  BuildManager* bm = BuildManager::bm.Get();
  if (!InBuild() || !bm || signalBuildSucceeded || bm->forceSignalBuild || bm->building || finger.overUi) return;
  holdTime += Dt();
  if (!signalPointFound) {
    // Track is looked for only within this window. The lower limit keeps short taps from showing
    // the gauge; once the upper one has passed, a finger that found no track gets no signal unless
    // dragging winds holdTime back.
    if (holdTime <= kHoldWindowFrom || holdTime >= kHoldWindowTo) {
      if (SignalBuild::sb) SignalBuild::sb->Hide();
      return;
    }
    float d2 = 0;
    if (NearestSegment(SurfacePoint(finger.position), d2) && d2 < kTrackReach * kTrackReach) {
      signalPointFound = true;
      if (SignalBuild::sb) SignalBuild::sb->Show(0, finger.position);
    }
  }
  if (!signalPointFound) return;
  holdTime += Dt();
  if (SignalBuild::sb) SignalBuild::sb->Show(holdTime / kHoldGauge, finger.position);
  if (holdTime <= kHoldToSignal) return;
  holdTime = 0;
  // Set before the track is tested again, so a hold that ends off the track also counts as used up
  // and cannot repeat until OnRelease clears it.
  signalBuildSucceeded = true;
  if (SignalPanel::sp) SignalPanel::sp->Hide();
  float d2 = 0;
  RailSegment* nearest = NearestSegment(SurfacePoint(finger.position), d2);
  if (!nearest && GameManager::gm && !GameManager::gm->railSegments.empty()) {
    nearest = GameManager::gm->railSegments.front().Get();
    if (nearest) d2 = SqrTrackDistance(*nearest, SurfacePoint(finger.position));
  }
  // Tested afresh because the finger may have moved since the track was first found. 20 units of
  // reach are compared as 400 squared.
  const bool onTrack = nearest && d2 < kTrackReach * kTrackReach;
  if (onTrack) {
    cMode = ControlMode::Signal;
    bm->StartSignalBuild(finger.position);
    if (SignalBuild::sb) SignalBuild::sb->Show(1, finger.position);
  }
  // A finished hold drops point and segment selection whether or not a signal was started, so
  // their menus do not stay open beside it.
  if (bm->currentRP) bm->currentRP->DeSelect();
  if (bm->currentSegment) bm->currentSegment->Deselect();
  if (RPMenu::m) RPMenu::m->HideMenu();
  if (SignalBuild::sb) SignalBuild::sb->Hide();
  if (!onTrack) cMode = ControlMode::Camera;
}

// --- finger up ---------------------------------------------------------------

void InGameControls::OnRelease(const eng::Finger& finger) {
  // The hold state is reset ahead of the early return, so a finger lifted over the interface
  // cannot leave a half-counted hold for the next touch.
  holdTime = 0;
  signalBuildSucceeded = false;
  signalPointFound = false;
  BuildManager* bm = BuildManager::bm.Get();
  if (finger.overUi || TrainJustTurned()) {
    // Lifted over the interface while drawing: drop the half-made segment
    // rather than leave it hanging on its connector.
    if (finger.overUi && bm && bm->building) {
      bm->CancelBuild();
      rpMode = RailPointMode::Default;
    }
    return;
  }
  // Segment drawing takes precedence over signal placing; only one of them is finished per
  // release.
  if (bm && bm->building) {
    bm->CompleteBuild();
    rpMode = RailPointMode::Default;
  } else if (bm && bm->signalBuild) {
    bm->IdleSignalBuild();
  }
  cMode = ControlMode::None;
  if (rpMode == RailPointMode::Building) rpMode = RailPointMode::Default;
}

// --- taps --------------------------------------------------------------------

void InGameControls::OnTap(const eng::Finger& finger) {
  if (finger.overUi) return;
  // An open pre-play window or save question swallows taps on the level behind it, even where the
  // finger is not over an interface element.
  if (IGInterstitial::i && IGInterstitial::i->IsShowing()) return;
  if (SaveReminder::sr && SaveReminder::sr->IsShowing()) return;
  if (GameCam::gc) GameCam::gc->StopMotion();
  if (TrainJustTurned()) return;
  const std::vector<eng::RayHit> hits = Cast(finger.position, false);
  if (InBuild()) {
    TapBuild(finger, hits);
  } else {
    TapPlay(finger, hits);
  }
}

void InGameControls::HidePowerUpBars() {
  for (const auto& bar : PowerUpBar::pubs)
    if (bar) bar->Hide();
}

void InGameControls::HideMenus() {
  HidePowerUpBars();
  if (!GameManager::gm) return;
  for (const auto& s : GameManager::gm->switches)
    if (s) s->HideSelector();
  for (const auto& shed : GameManager::gm->locoSheds)
    if (shed) shed->HideMenu();
}

// Decides in steps: a train nearer to the tap than the centre of the object hit, then the object's
// own action by layer, then a train fairly near, and last a tap on empty ground, which closes
// panels and menus.
void InGameControls::TapPlay(const eng::Finger& finger, const std::vector<eng::RayHit>& hits) {
  if (hits.empty()) {
    if (ShortTap(finger) && GameManager::gm)
      for (const auto& shed : GameManager::gm->locoSheds)
        if (shed) shed->HideMenu();
    return;
  }
  // If each hit lies on the ignored layer, the first one is still returned, and its point serves
  // the search for trains.
  const eng::RayHit& chosen = NearestHit(hits, [](const eng::RayHit& h) { return LayerOf(h) != kIgnoredLayer; });
  const int layer = LayerOf(chosen);
  Loco* candidate = nullptr;
  float recorded = kTrainBound;
  if (layer != kTrainLayer && TrainManager::tm) {
    for (const auto& l : TrainManager::tm->locos) {
      if (!l) continue;
      const glm::vec3 pos = l->TF().Position();
      const glm::vec3 flat(chosen.point.x, pos.y, chosen.point.z);
      if (glm::dot(flat - pos, flat - pos) < recorded) {
        candidate = l.Get();
        recorded = glm::dot(chosen.point - pos, chosen.point - pos);
      }
    }
    // Trains are small and moving, so a near miss still counts: with a train at squared distance
    // 200 and a switch centre at 250, the tap goes to the train.
    if (candidate && recorded < CentreDistance(chosen)) {
      candidate->Interact();
      return;
    }
  }
  switch (layer) {
    case kSwitchLayer:
      if (Switch* s = FindUp<Switch>(chosen)) s->Toggle(chosen.point);
      // Counts as player activity even when no Switch was found above the hit.
      if (Scheduler::s) Scheduler::s->inactiveTime = 0;
      return;
    case kSignalLayer:
      if (Signal* s = FindUp<Signal>(chosen)) s->Toggle();
      if (Scheduler::s) Scheduler::s->inactiveTime = 0;
      return;
    case kTrainLayer:
      if (Coach* c = FindUp<Coach>(chosen); c && c->loco) c->loco->Interact();
      return;
    case kMarkerLayer:
      if (ApproachIndicator* a = FindUp<ApproachIndicator>(chosen)) a->ShowAccordingTrain();
      return;
    default:
      break;
  }
  // Reached when the layer has no action of its own. The object's centre was nearer than the
  // train, but a train within about 17 units still takes the tap.
  if (candidate && recorded < kNearTrainSqr) {
    candidate->Interact();
    return;
  }
  if (!ShortTap(finger)) return;
  cMode = ControlMode::Camera;
  if (BuildManager::bm && BuildManager::bm->currentRP) BuildManager::bm->currentRP->DeSelect();
  if (TrainPanel::tp) TrainPanel::tp->Hide();
  if (TrainGuide::tg) TrainGuide::tg->Hide();
  HideMenus();
}

// Rail points and signals are handled by layer; all else is an empty tap. An empty tap, or a
// second tap on the selected rail point, goes on to the nearest track and selects it if it lies
// within reach, otherwise the selection is cleared.
void InGameControls::TapBuild(const eng::Finger& finger, const std::vector<eng::RayHit>& hits) {
  BuildManager* bm = BuildManager::bm.Get();
  if (!bm) return;
  if (hits.empty()) {
    ClearBuildSelection(finger);
    return;
  }
  const eng::RayHit& chosen = NearestHit(hits, IsLayerRelevant);
  bool emptyTap = false;
  bool secondTap = false;
  switch (LayerOf(chosen)) {
    case kRailPointLayer: {
      RailPoint* rp = FindUp<RailPoint>(chosen);
      // The finger down has usually selected the point already, so the tap falls to the second
      // test. Tapping a selected point again is the way to reach the track beneath it.
      if (!bm->currentRP || bm->currentRP.Get() != rp) {
        bm->ToggleRailPointSelection(rp);
      } else if (lastRPDelay > kSecondTapDelay) {
        secondTap = true;
      }
      cMode = ControlMode::RailPoint;
      break;
    }
    case kSignalLayer:
      cMode = ControlMode::Signal;
      bm->SelectSignal(finger.position, FindUp<Signal>(chosen));
      break;
    default:
      emptyTap = true;
      break;
  }
  // With a tutorial running, taps do not select track segments; an empty tap still clears the
  // selection.
  if (TutorialRuns()) {
    if (emptyTap) ClearBuildSelection(finger);
    return;
  }
  if (!emptyTap && !secondTap) return;
  float d2 = 0;
  RailSegment* nearest = NearestSegment(SurfacePoint(finger.position), d2);
  if (nearest && d2 < kTrackReach * kTrackReach) {
    nearest->Select();
    return;
  }
  ClearBuildSelection(finger);
}

// Returns build mode to its resting state: camera control, with rail point, segment and signal
// deselected and panels and menus hidden. Each manager is tested on its own, so what exists is
// still cleared when another is absent.
void InGameControls::ClearBuildSelection(const eng::Finger& finger) {
  BuildManager* bm = BuildManager::bm.Get();
  cMode = ControlMode::Camera;
  if (bm && bm->currentRP) bm->currentRP->DeSelect();
  if (TrainManager::tm && TrainManager::tm->currentLoco) TrainManager::tm->currentLoco->Interact();
  if (bm && bm->currentSegment) bm->currentSegment->Deselect();
  if (bm && bm->currentSignal) bm->currentSignal->Deselect();
  // Skipped when this tap has just closed the signal panel, so that closing it does not also act
  // on the build.
  if (bm && !(SignalPanel::sp && SignalPanel::sp->panelJustClosed)) bm->UpdateBuild(finger.position);
  if (TrainPanel::tp) TrainPanel::tp->Hide();
  if (TrainGuide::tg) TrainGuide::tg->Hide();
  HideMenus();
}

// --- every frame -------------------------------------------------------------

void InGameControls::Tick() {
  // Runs on in each mode; SelectControlMode sets it back to 0 when it selects a point.
  lastRPDelay += Dt();
  eng::Input* input = eng::Input::Current();
  const bool fingerDown = input && !input->Fingers().empty();
  // Refreshed only while a finger is down, so the last known fingers remain after the release.
  if (fingerDown) fingers_ = input->Fingers();
  // Gestures may pause under a resting finger, so the edge scroll is also driven from here.
  if (cMode == ControlMode::RailPoint && rpMode == RailPointMode::Building && fingerDown && BuildManager::bm &&
      BuildManager::bm->currentRP)
    DragCam(input->Fingers().front().position);
  if (cMode == ControlMode::Camera && fingerDown) {
    const glm::vec2 d = input->CurrentGesture().screenDelta;
    // A finger resting on the screen, moving less than about 0.7 pixels in a frame, brakes the
    // glide much harder than it would slow by itself.
    if (glm::dot(d, d) < kHoldStillSqr && GameCam::gc) GameCam::gc->Hold();
  }
  UpdateButtons();
}

// The back button undoes one thing per press, and the order sets which: resume from pause, hide a
// shown interstitial ad, close the layout menu, and only when none of these applies, pause the
// game.
void InGameControls::UpdateButtons() {
  eng::Input* input = eng::Input::Current();
  if (!input || !input->BackPressed() || !GameManager::gm) return;
  GameManager& gm = *GameManager::gm;
  if (gm.gameMode == GameManager::GameMode::pause) {
    gm.TogglePause();
    return;
  }
  AdProvider* ad = AdManager::am ? AdManager::am->currentProvider.Get() : nullptr;
  if (ad && ad->isInterstitial() && ad->isShowing()) {
    ad->Hide();
    return;
  }
  if (LayoutManager::lm && LayoutManager::lm->IsShowing()) {
    LayoutManager::lm->HideMenu(false);
    return;
  }
  gm.TogglePause();
}

}  // namespace plovik
