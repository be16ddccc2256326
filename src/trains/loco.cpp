/*
 * Runs one train from its set-up on a rail segment until it leaves or crashes. The way ahead is
 * held twice, as entries in driveSegments and as control points in trainSpline, where span k
 * belongs to entry k, so an edit of one needs the matching edit of the other. Each frame sets the
 * speed and moves the cars, handles the station stop, extends the plan at intervals and then steps
 * the current entry on. The cars ride on parameters stored in their axes, which are noted before a
 * plan edit and restored by the spline's refresh callback. drivingState ties the speed law, the
 * station stop and the player's tap together.
 */
#include "trains/loco.h"

#include "dispatch/event_indicator.h"
#include "dispatch/train_guide.h"
#include "dispatch/train_panel.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/spline/spline_component.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "shell/statistics.h"
#include "toolkit/boom_box.h"
#include "track/drive_segment.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/signal.h"
#include "track/switch.h"
#include "trains/approach_indicator.h"
#include "trains/coach.h"
#include "trains/coach_axis.h"
#include "trains/loco_shed.h"
#include "trains/platform.h"
#include "trains/platform_track.h"
#include "trains/stop_steamer.h"
#include "trains/train_container.h"
#include "trains/train_loss.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

#include <algorithm>
#include <cmath>

namespace plovik {

namespace {
constexpr float kPlanningInterval = 0.5f;
constexpr float kHorizon = 240;
constexpr int kHorizonEntries = 4;
constexpr int kMaxAppend = 10;
constexpr float kArriveAtEnd = 4;  // front axis this near an entry's end moves on
constexpr float kNothingAhead = 99999;
constexpr float kSignalMargin = 16;
// The range sets the shape of BrakeSpeed. For a top speed of 40 the allowed speed is 0 at distance
// 0, 40 - sqrt(40) = about 33.7 at 45, and 39 at 90. A negative distance gives a negative speed.
constexpr float kBrakeRange = 90;
constexpr float kStopShort = 6;
constexpr float kMaxBrakeDist = 130;
constexpr float kSignalExtra = 12;
constexpr float kCheckRate = 200;
constexpr float kFreeRunDist = 120;
constexpr float kArrivalSpeed = 2;
constexpr float kArrivalDist = 5;
constexpr float kHintInterval = 10;
constexpr float kWaitCostRate = 5;
constexpr float kWaitCostLimit = 100;
constexpr float kHideDist = 40;
constexpr float kNearEnd = 0.95f;
constexpr float kLeaveDelay = 1;
constexpr int kMaxStains = 3;
constexpr float kCrashPush = 300;
constexpr float kCrashLift = 100;
constexpr float kCrashTorque = 20;
constexpr float kReorderInterval = 0.5f;
constexpr float kLongFrame = 0.1f;
// A train's own spline is only asked for positions and arc lengths, never for
// its sample points: spaced this far apart there are just its two ends, and a
// rebuild no longer inverts the arc length once per unit of the way ahead.
constexpr float kTrainSampleSpacing = 1e6f;

// Allowed speed for an obstacle d ahead: 0 at d = 0, near top speed far off.
float BrakeSpeed(float top, float d) { return top - std::pow(top, (kBrakeRange - d) / kBrakeRange); }

// Falls back to the train's own position while there is no car or front axis, so callers need no
// check.
glm::vec3 FrontAxisPos(const Loco& l) {
  if (l.c && l.c->frontAxis) return l.c->frontAxis->TF().Position();
  return l.TF().Position();
}

float SqrDist(glm::vec3 a, glm::vec3 b) {
  const glm::vec3 d = a - b;
  return glm::dot(d, d);
}

const eng::Spline* SplineOf(const DriveSegment& ds) { return ds.spline ? &ds.spline->GetSpline() : nullptr; }

RailPoint* GoalPoint(const DriveSegment& ds) { return ds.goalCon ? ds.goalCon->prp.Get() : nullptr; }

bool IsBufferEnd(const DriveSegment* ds) {
  RailPoint* rp = ds ? GoalPoint(*ds) : nullptr;
  return rp && rp->bufferStop;
}

// An entry without a spline counts as length 0, so sums over the plan can include it.
float EntryLength(const DriveSegment& ds) {
  const eng::Spline* s = SplineOf(ds);
  return s ? s->Length() : 0.0f;
}

// A push with a random sideways turn of up to 15 degrees, plus a spin.
void Wreck(eng::Rigidbody& rb, glm::vec3 forward, float speed) {
  const float angle = glm::radians(eng::Random::Range(-15.0f, 15.0f));
  const glm::vec3 dir = glm::angleAxis(angle, glm::vec3(0, 1, 0)) * forward;
  rb.SetKinematic(false);
  // The push grows with the speed: at 20 it is 300 x 20 = 6000 along the turned direction, plus a
  // fixed 100 upwards. A standing train gets only the lift and the spin.
  rb.AddForce(dir * kCrashPush * speed + glm::vec3(0, kCrashLift, 0));
  rb.AddTorque(
      glm::vec3(eng::Random::Range(-2.0f, 2.0f), eng::Random::Range(-2.0f, 2.0f), eng::Random::Range(-2.0f, 2.0f)) *
      kCrashTorque);
  rb.SetUseGravity(true);
}

void ShowRenderers(eng::Object& root, bool on) {
  for (auto* r : root.GetAllInChildren<eng::MeshRenderer>(true)) r->SetEnabled(on);
}
}  // namespace

// ---------------------------------------------------------------------------
// Creation

void Loco::InitLoco(RailSegment& rs, TrainWeaver& pw) {
  auto* tm = TrainManager::tm.Get();
  if (tm) tm->locos.emplace_back(this);
  parentWeaver = pw;
  pw.l = this;
  trip_ = pw.t;
  noCoaches = trip_ ? trip_->trainLength : 0;
  // A trip without a stop leaves goalPFT empty. StopHere is then false for every entry, and the
  // indicator is set to the goal straight away.
  goalPFT = trip_ ? trip_->stop : eng::Ref<Platform>();
  if (tm) meshID = tm->GetMeshID();
  if (TrainContainer::tc) TF().SetParent(&TrainContainer::tc->GetTransform());

  c = GetObject().Get<Coach>();
  if (c) {
    c->loco = this;
    c->SetLocoMesh();
    c->Initialize();
  }
  AddCoaches();

  if (tm) api = tm->GetIndicator(meshID);
  if (api) {
    api->GetObject().SetActive(true);
    api->GetTransform().SetPosition(TF().Position());
    if (goalPFT)
      api->SetPlatform(*this);
    else
      api->SetGoal(*this);
  }

  aS = GetObject().Get<eng::AudioSource>();
  if (aS) {
    if (BoomBox::bb)
      if (auto clip = BoomBox::bb->GetAudioClip(BoomBox::SoundCategory::Drive)) aS->SetClip(clip);
    aS->SetVolume(maxVolume);
    aS->SetSpatialBlend(1);
    aS->SetLoop(true);
    if (aS->Clip()) aS->Play();
  }

  trainSpline = std::make_unique<eng::Spline>();
  if (rs.meshSpline) trainSpline->CopySettingsFrom(rs.meshSpline->GetSpline());
  trainSpline->SetSampleSpacing(kTrainSampleSpacing);
  // Subscribed before the first points go in, so that the refresh at the end of the set-up already
  // reaches OnSplineRefresh.
  ListenTo(*trainSpline);
  driveSegments.clear();
  driveSegmentID = 0;
  currentDriveSegment = rs.driveSegments.size() > 1 ? rs.driveSegments[1] : eng::Ref<DriveSegment>();
  if (currentDriveSegment) {
    driveSegments.push_back(currentDriveSegment);
    if (const eng::Spline* s = SplineOf(*currentDriveSegment); s && s->Count() >= 2) {
      // Two points make one span, which starts the pairing of entry 0 with span 0. Later entries
      // add one point each.
      trainSpline->Append(s->Point(0));
      trainSpline->Append(s->Point(1));
    }
  }
  // Above kPlanningInterval, so the first Planning call extends the plan at once instead of half a
  // second later.
  splineUpdateDelay = 1;
  trainSpline->Refresh();

  // Two seconds of boarding per car: a trip with 4 cars boards for 8. baseBoardingTime keeps the
  // full value, because boardingTime is counted down.
  baseBoardingTime = boardingTime = 2.0f * static_cast<float>(noCoaches);
  maxSpeed = tm ? tm->maxSpeed : maxSpeed;
  currentSpeed = maxSpeed;
  coachID = 0;
  if (Accounting::acc) Accounting::acc->CallTrain();
  if (Statistics::s) Statistics::s->AddTrain();
}

void Loco::ListenTo(eng::Spline& s) {
  // The subscription belongs to one spline object, so a train that replaces its spline has to call
  // this again for the new one.
  s.SubscribeRefresh(*this, [this] { OnSplineRefresh(); });
}

// ---------------------------------------------------------------------------
// Per frame

void Loco::Tick() {
  if (!trainSpline) return;  // not set up by its shed yet
  // The order matters. FirstFrameSetUp records the initPos that AddCoaches measures from, and
  // Planning runs before Advance, which can only step on to an entry already in the plan. Advance
  // may raise fade, which EnterFinalSegment uses up in the same frame.
  FirstFrameSetUp();
  AddCoaches();
  Ride();
  PlatformHandling();
  DriveSound();
  Planning();
  Advance();
  EnterFinalSegment();
  RepeatHint();
}

void Loco::FirstFrameSetUp() {
  if (initFinalized || !c) return;
  if (!c->loco) c->loco = this;
  // Move takes a speed, so this is a step of 10 x the frame time and not of 10 units.
  c->Move(10);
  if (trainSpline->Count() > 0) initPos = trainSpline->Point(0).position;
  initFinalized = true;
}

void Loco::AddCoaches() {
  auto* tm = TrainManager::tm.Get();
  // An initPos of exactly zero means that the starting point is not known yet, so no car is added.
  if (!tm || crashed || spawnedCoaches >= noCoaches || initPos == glm::vec3(0.0f) || !c) return;
  Coach* ref = coaches.empty() ? c.Get() : coaches.back().Get();
  if (!ref || !ref->posInit || !ref->rearCon) return;
  const float size = coachID < static_cast<int>(tm->coachSizes.size()) ? tm->coachSizes[coachID] : 0.0f;
  // The next car appears once the last car's rear coupling is further from the start point than
  // the new car is long. For a size of 12, a coupling 11 away waits and one 12.5 away lets the car
  // in. At most one car is added per call.
  if (glm::distance(ref->rearCon->GetTransform().Position(), initPos) <= size) return;
  Coach* coach = tm->GetCoachFromPool(coachID, static_cast<int>(coaches.size()), TF());
  if (!coach) return;
  coach->loco = this;
  coach->Initialize();
  // spawnedCoaches and the length of coaches rise together, so this is the last car so far, or the
  // locomotive's car for the first one. The two cars are then linked both ways.
  Coach* prev = spawnedCoaches == 0 ? c.Get() : coaches[spawnedCoaches - 1].Get();
  if (prev) prev->draggedCoach = coach;
  coach->draggingCoach = prev;
  coaches.emplace_back(coach);
  if (TrainContainer::tc) coach->TF().SetParent(&TrainContainer::tc->GetTransform());
  ++spawnedCoaches;
}

void Loco::Ride() {
  if (crashed) return;
  if (destroyTrain) {
    LeavingMovement();
    return;
  }
  if (trainSpline->Initialised()) SpeedLaw();
  UpdateWaitingCosts();
  if (currentSpeed > 0.1f && c) {
    // Only the locomotive's car is moved here; it passes the step on to the cars behind it.
    c->Move(currentSpeed);
    const float dt = eng::Clock::Get().DeltaTime();
    reorderDelay += dt;
    // Re-coupling runs every half second, and also right after a frame of more than 0.1 real
    // seconds, in which the cars can drift further apart.
    if (reorderDelay > kReorderInterval || eng::Clock::Get().UnscaledDeltaTime() > kLongFrame) {
      reorderDelay = 0;
      // Re-coupling: each car back against the rear coupling of the car in front.
      Coach* front = c.Get();
      for (const auto& car : coaches) {
        // A gap in the chain ends the pass, since the cars further back have no coupling to be
        // measured against.
        if (!car || !front || !car->frontCon || !front->rearCon) break;
        const glm::vec3 rear = front->rearCon->GetTransform().Position();
        if (glm::distance(car->frontCon->GetTransform().Position(), rear) > 2) {
          // The car is set back by its front coupling's local z, which brings that coupling onto
          // the rear one. With the coupling at z = 6, the car's origin lands 6 behind. Gaps of up
          // to 2 are left alone.
          car->TF().SetPosition(rear - car->TF().Forward() * car->frontCon->GetTransform().LocalPosition().z);
          car->Snap();
        }
        // The next car is measured against this one after its correction, so a shift runs down the
        // whole train in a single pass.
        front = car.Get();
      }
    }
  }
}

// ---------------------------------------------------------------------------
// Speed law

bool Loco::StopHere(const DriveSegment& ds) const {
  // Once the station is served, or when the trip has no platform, no entry is a stop any more and
  // the train drives through.
  if (stationServed || !goalPFT || !ds.parentSegment) return false;
  const PlatformTrack* pt = ds.parentSegment->pft.Get();
  return pt && pt->ptf == goalPFT.Get();
}

void Loco::CheckStationApproach(const DriveSegment& ds) {
  using S = DrivingState;
  // The other states are left as they are: a train that is waiting, boarding, ready to depart or
  // braking must not fall back to Approaching because it still stands on the platform's entry.
  if (drivingState == S::Approaching || drivingState == S::BufferStop || drivingState == S::Default) {
    drivingState = S::Approaching;
    if (ds.goalCon) stopPosition = ds.goalCon->GetTransform().Position();
  }
}

void Loco::FullSpeedCheck() {
  // minObstacleDist holds a squared distance, so this start value stands for about 316 units. If
  // nothing nearer turns up, the limit below becomes 130, which is beyond kFreeRunDist and allows
  // top speed.
  minObstacleDist = kNothingAhead;
  lastCheck = 0;
  signalStop = false;
  const glm::vec3 front = FrontAxisPos(*this);
  const int n = static_cast<int>(driveSegments.size());
  const int i = std::clamp(driveSegmentID, 0, n);
  // Only the entry the train is on is tested for the station stop; a platform further along the
  // plan does not slow it yet.
  if (i < n && driveSegments[i] && StopHere(*driveSegments[i])) {
    const DriveSegment& ds = *driveSegments[i];
    CheckStationApproach(ds);
    if (ds.goalCon && SqrDist(front, ds.goalCon->GetTransform().Position()) < minObstacleDist) {
      if (RailPoint* rp = GoalPoint(ds)) minObstacleDist = SqrDist(front, rp->GetTransform().Position());
      signalStop = false;
    }
  }
  // A point a step ahead, used to tell which side a signal is on. With a step of 1, a signal 10
  // ahead has squared distances 100 and 81 and counts; one 10 behind has 100 and 121 and is
  // skipped.
  const glm::vec3 ahead = front + TF().Forward();
  const float frontDist = trainSpline->DistanceAt(c && c->frontAxis ? c->frontAxis->mCurrentTF : 0.0f);
  for (int k = i; k < n; ++k) {
    const DriveSegment* ds = driveSegments[k].Get();
    if (!ds) continue;
    if (ds->parentSegment) {
      for (const auto& sig : ds->parentSegment->signals) {
        if (!sig || !sig->red) continue;
        const glm::vec3 sp = sig->TF ? sig->TF->GetTransform().Position() : sig->GetTransform().Position();
        if (SqrDist(front, sp) <= SqrDist(ahead, sp)) continue;  // behind the train
        // Measured along the train spline, so a curve counts with its full length. The station and
        // buffer distances are straight lines instead.
        const float g = trainSpline->DistanceAt(trainSpline->NearestT(sp)) - frontDist;
        checkDist = g;
        speedCheck = BrakeSpeed(maxSpeed, g - kSignalMargin);
        if (g < std::sqrt(minObstacleDist)) {
          // A red signal becomes an obstacle only if the speed allowed at this distance is above
          // 90% of the present one. With top speed 40 and a present speed of 30 the bound is 27:
          // at g = 61 the curve allows about 33.7 and the signal counts, at g = 31 about 18.4 and
          // it does not.
          if (speedCheck > 0.9f * currentSpeed) {
            minObstacleDist = g * g;
            signalStop = true;
          }
          // Too fast to stop: the train runs the signal.
          if (EventIndicator::ei) EventIndicator::ei->AddEvent(*this, EventIndicator::EventType::SignalIgnore);
        }
      }
    }
    if (RailPoint* rp = GoalPoint(*ds); rp && rp->bufferStop) {
      const float d2 = SqrDist(front, rp->GetTransform().Position());
      if (d2 < minObstacleDist) {
        minObstacleDist = d2;
        signalStop = false;
      }
    }
  }
  distToSpeedLimit = std::clamp(std::sqrt(minObstacleDist) - kStopShort, 0.0f, kMaxBrakeDist);
  // After the 6 units taken off above, a signal takes off 12 more, so the limit reaches 0 at 18
  // units from it. Nearer than that it is negative, which BrakeSpeed turns into a negative speed.
  if (signalStop) distToSpeedLimit -= kSignalExtra;
  // The nearer the obstacle, the sooner the next full check: 130 units give 0.65 s, 20 units give
  // 0.1 s, and 0 or less gives a check in the next frame in which time passes.
  recheckDelay = distToSpeedLimit / kCheckRate;
}

void Loco::SpeedLaw() {
  using S = DrivingState;
  const auto& clock = eng::Clock::Get();
  lastCheck += clock.DeltaTime();
  // The full check walks the plan and searches the spline, so it runs only when due. In between,
  // the limit is reduced by the distance driven.
  if (lastCheck > recheckDelay)
    FullSpeedCheck();
  else
    distToSpeedLimit -= currentSpeed * clock.DeltaTime();

  obstacleSpeed = maxSpeed;
  if (distToSpeedLimit < kFreeRunDist) obstacleSpeed = BrakeSpeed(maxSpeed, distToSpeedLimit);
  // Close to the obstacle the allowed speed shrinks with the distance, and the distance shrinks
  // ever more slowly, so the train would creep without arriving. Both speeds are therefore set to
  // 0 here.
  if (obstacleSpeed < 1 && currentSpeed < 0.6f) obstacleSpeed = currentSpeed = 0;
  minSpeed = obstacleSpeed;
  if (drivingState == S::EBrake)
    minSpeed = std::clamp(currentSpeed - 0.5f * maxSpeed * clock.SmoothDeltaTime(), 0.0f, maxSpeed);

  const float sdt = clock.SmoothDeltaTime();
  // A lower limit applies at once, since the curve already spreads the braking over the distance.
  // Speeding up is gradual: at 10 the gain is 1.5 + 5 = 6.5 per second. It needs a gap of more
  // than 1, and a train that is ready for departure does not speed up until it is sent off.
  if (minSpeed < currentSpeed)
    currentSpeed = minSpeed;
  else if (minSpeed > 0.25f && minSpeed > currentSpeed + 1 && drivingState != S::ReadyForDeparture)
    currentSpeed += 1.5f * sdt + 0.5f * currentSpeed * sdt;

  // A train that stands at a buffer while approaching, waiting or boarding keeps its state, so the
  // station stop comes first and turning is offered afterwards.
  const bool atBuffer = currentSpeed < 0.1f && IsBufferEnd(currentDriveSegment.Get());
  if (atBuffer && (drivingState == S::ReadyForDeparture || drivingState == S::BufferStop || drivingState == S::Default))
    drivingState = S::BufferStop;
  else if (!atBuffer && drivingState == S::BufferStop)
    drivingState = S::Default;
}

void Loco::SignalToggleCheck(Signal& signal) {
  for (const auto& ds : driveSegments) {
    if (!ds || !ds->parentSegment) continue;
    for (const auto& sig : ds->parentSegment->signals)
      if (sig.Get() == &signal) {
        recheckDelay = 0;
        // Any value above recheckDelay will do; it makes the next SpeedLaw call run the full
        // check, even if no time has passed. Without it the train could go on for up to 0.65 s on
        // the signal's old state.
        lastCheck = 1;
        return;
      }
  }
}

void Loco::EBrake() {
  // Boarding is left alone, because its countdown runs only in that state and would otherwise stop
  // halfway.
  if (drivingState != DrivingState::Boarding) drivingState = DrivingState::EBrake;
}

// ---------------------------------------------------------------------------
// Standing costs, platform, hints, sound

void Loco::UpdateWaitingCosts() {
  if (currentSpeed >= 1 || drivingState == DrivingState::Boarding) return;
  // At 5 per second the limit of 100 is passed after about 20 s below speed 1, boarding excepted.
  // The sum is kept while the train drives, so two halts of 12 s each also reach it.
  waitingCosts += kWaitCostRate * eng::Clock::Get().SmoothDeltaTime();
  if (waitingCosts <= kWaitCostLimit) return;
  if (Accounting::acc) Accounting::acc->SingleTransaction(-static_cast<int>(waitingCosts));
  if (TrainLoss::tl) TrainLoss::tl->ShowLoss(*this);
  if (EventIndicator::ei) EventIndicator::ei->AddEvent(*this, EventIndicator::EventType::WaitPenalty);
  waitingCosts = 0;
}

void Loco::PlatformHandling() {
  using S = DrivingState;
  if (drivingState == S::Approaching && currentSpeed < kArrivalSpeed &&
      glm::distance(FrontAxisPos(*this), stopPosition) < kArrivalDist) {
    drivingState = S::Waiting;
    if (EventIndicator::ei) EventIndicator::ei->AddEvent(*this, EventIndicator::EventType::Waiting);
    // The event has just been shown, so RepeatHint starts its 10 s afresh.
    reShowHintTime = 0;
  }
  if (drivingState != S::Boarding) return;
  boardingTime -= eng::Clock::Get().SmoothDeltaTime();
  UpdateBoardingDisplay();
  if (boardingTime >= 0) return;
  // The state changes before the display is updated below, which is what gives the cars their own
  // colour back.
  drivingState = S::ReadyForDeparture;
  if (api) api->SetGoal(*this);
  if (EventIndicator::ei) EventIndicator::ei->AddEvent(*this, EventIndicator::EventType::Departure);
  reShowHintTime = 0;
  for (const auto& car : coaches)
    if (car) car->CloseDoors();
  boardingTime = baseBoardingTime;
  // The stop mark is written on the shared trip record.
  if (trip_ && trip_->status.size() > 2) trip_->status[1] = true;
  // Either of these two is enough to make StopHere false, so the train is not caught again by the
  // platform it still stands at.
  goalPFT.Reset();
  stationServed = true;
  if (Accounting::acc) Accounting::acc->StopTrain();
  if (BoomBox::bb) BoomBox::bb->Play(BoomBox::SoundCategory::Whistle, TF().Position());
  UpdateBoardingDisplay();
}

void Loco::UpdateBoardingDisplay() {
  auto* tm = TrainManager::tm.Get();
  if (!tm) return;
  const int n = static_cast<int>(coaches.size());
  // During the first third of the boarding the cars turn plain from the rear to the front, then
  // they regain their colour from the front to the rear. With 4 cars and B = 8 the last car is
  // plain as soon as time passes and the first after 2 s; the first is coloured again with 4 s
  // left, the last when the time is up.
  const float B = baseBoardingTime;
  const float T = drivingState == DrivingState::Boarding ? boardingTime : -1.0f;
  const float e = B - T;
  const float t3 = B / 3;
  auto colour = meshID >= 0 && meshID < static_cast<int>(tm->coachMeshes.size()) ? tm->coachMeshes[meshID] : nullptr;
  for (int k = 0; k < n; ++k) {
    Coach* car = coaches[k].Get();
    if (!car || !car->mf) continue;
    const float slot = static_cast<float>(n - 1 - k);
    bool plain = false;
    if (drivingState == DrivingState::Boarding) {
      if (e < t3)
        plain = e > (t3 / static_cast<float>(n)) * slot;
      else
        plain = T > ((B - t3) / static_cast<float>(n)) * slot;
    }
    car->mf->mesh = plain ? tm->bwMesh : colour;
  }
}

void Loco::RepeatHint() {
  reShowHintTime += eng::Clock::Get().SmoothDeltaTime();
  if (reShowHintTime <= kHintInterval) return;
  if (drivingState == DrivingState::Waiting && EventIndicator::ei)
    EventIndicator::ei->AddEvent(*this, EventIndicator::EventType::Waiting);
  reShowHintTime = 0;
}

void Loco::DriveSound() {
  if (!aS) return;
  const float effect = MajorTom::mt ? MajorTom::mt->effectVolume : 1.0f;
  const float scale = eng::Clock::Get().TimeScale();
  // With the effects muted the loop is stopped, not just silent. It starts again below once the
  // volume is back and the train is fast enough.
  if (effect <= 0.001f) {
    if (aS->IsPlaying()) aS->Stop();
    return;
  }
  if (scale >= 1) {
    if (finalSegment) return;
    speedToPitch = maxSpeed > 0 ? currentSpeed / maxSpeed : 0.0f;
    // The pitch stops falling at 0.66 while the volume goes on down: at a quarter of top speed the
    // pitch is 0.66 and the volume factor 0.25.
    aS->SetPitch(std::clamp(speedToPitch, 0.66f, 1.0f));
    if (currentSpeed > kArrivalSpeed) {
      if (!aS->IsPlaying() && aS->Clip()) aS->Play();
      aS->SetVolume(speedToPitch * maxVolume * scale * effect);
    } else if (aS->IsPlaying()) {
      // The stop sound plays once per halt, because the loop is no longer playing in the next
      // frame.
      aS->Stop();
      if (BoomBox::bb) BoomBox::bb->Play(BoomBox::SoundCategory::stop, TF().Position());
    }
    return;
  }
  aS->SetVolume(speedToPitch * maxVolume * scale);
  if (scale < 0.5f && aS->IsPlaying()) aS->Stop();
}

// ---------------------------------------------------------------------------
// Planning

void Loco::Planning() {
  splineUpdateDelay += eng::Clock::Get().DeltaTime();
  if (splineUpdateDelay <= kPlanningInterval) return;
  splineUpdateDelay = 0;
  AddSegments();
}

void Loco::RemovePlanEntry(int index) {
  // The axes must be noted while the removed point is still in the spline, since their distances
  // are measured on the old shape. The refresh at the end puts them back on the new one.
  NoteAxes(index);
  driveSegments.erase(driveSegments.begin() + index);
  if (index < trainSpline->Count()) trainSpline->Remove(index);
  trainSpline->Refresh();
}

void Loco::RemoveDuplicates() {
  for (int q = static_cast<int>(driveSegments.size()) - 1; q >= 0; --q) {
    if (q >= static_cast<int>(driveSegments.size())) continue;
    const DriveSegment* ds = driveSegments[q].Get();
    // Starting two places back leaves direct neighbours alone. Of two equal entries the later one
    // stays, and q moves down by one because the removal shifts it.
    for (int p = q - 2; p >= 0; --p) {
      if (driveSegments[p].Get() != ds) continue;
      RemovePlanEntry(p);
      --driveSegmentID;
      --q;
    }
  }
}

void Loco::AddSegments() {
  if (!trainSpline || driveSegments.empty()) return;
  RemoveDuplicates();
  float total = 0;
  for (const auto& ds : driveSegments)
    if (ds) total += EntryLength(*ds);
  // The parameter counts spans, not length, so the distance left is an estimate when entries
  // differ in length. With 400 units in the plan and p = 0.25 it is 300.
  const float p = SplineParamNear(FrontAxisPos(*this));
  avaiableDist = (1 - p) * total;
  const int a = static_cast<int>(driveSegments.size()) - driveSegmentID;
  // Both conditions must hold: at least 4 entries from the current one on and 240 units of way.
  // Several short entries alone are not enough, nor is one long one.
  if (a >= kHorizonEntries && avaiableDist >= kHorizon) return;

  for (int i = 0; i < kMaxAppend; ++i) {
    const DriveSegment* L = driveSegments.back().Get();
    if (!L || L->nextSegments.empty() || !L->goalCon) return;
    RPConnector* C = L->goalCon->GetOtherCon();
    if (!C) return;
    int k = 0;
    Switch* sw = nullptr;
    if (L->nextSegments.size() >= 2) {
      // The switch is found through the start connector of the first branch, and its setting picks
      // the rail segment. Without a branch k stays 0.
      const DriveSegment* first = L->nextSegments[0].Get();
      sw = first && first->startCon ? first->startCon->rrSwitch.Get() : nullptr;
      if (sw) k = sw->currentSegmentID;
    }
    if (k < 0 || k >= static_cast<int>(C->railSegments.size()) || !C->railSegments[k]) return;
    DriveSegment* cand = C->railSegments[k]->GetOutgoingSegment(C);
    if (!cand) return;
    // Beyond the first entries, a segment that is already in the plan ends the extension, so on a
    // loop the plan does not run round into itself.
    if (a + i >= 2) {
      const bool used = std::any_of(driveSegments.begin(), driveSegments.end(), [&](const eng::Ref<DriveSegment>& d) {
        return d && d->parentSegment == cand->parentSegment.Get();
      });
      if (used) return;
    }
    if (sw) RegisterSwitch(*sw);
    driveSegments.emplace_back(cand);
    avaiableDist += EntryLength(*cand);
    if (const eng::Spline* cs = SplineOf(*cand); cs && cs->Count() >= 2 && trainSpline->Count() > 0) {
      // A further span changes what each parameter means, so the axes are noted first. The new
      // entry starts where the spline ends, hence only its second point is added, and the joint
      // takes over the entry's outgoing handle.
      NoteAxes(-1);
      trainSpline->EditPoint(trainSpline->Count() - 1).outHandle = cs->Point(0).outHandle;
      trainSpline->Append(cs->Point(1));
      trainSpline->Refresh();
    }
    if (a + i + 1 >= kHorizonEntries && avaiableDist >= kHorizon) return;
  }
}

void Loco::RegisterSwitch(Switch& s) {
  if (std::none_of(switches.begin(), switches.end(), [&](const eng::Ref<Switch>& r) { return r.Get() == &s; }))
    switches.emplace_back(s);
  s.AddTrain(this);
}

void Loco::LeaveAllSwitches() {
  for (const auto& s : switches)
    if (s) s->RemoveTrain(this);
  switches.clear();
}

void Loco::ConciderSwitches(Switch& s) {
  const int n = static_cast<int>(driveSegments.size());
  int a = -1;
  // The search starts behind the current entry, so the track under the train's front is never
  // taken out of the plan. A switch that is not ahead changes nothing.
  for (int k = driveSegmentID + 1; k < n; ++k) {
    const DriveSegment* ds = driveSegments[k].Get();
    if (ds && ds->startCon && ds->startCon->rrSwitch.Get() == &s) {
      a = k;
      break;
    }
  }
  if (a < 0) return;
  splineUpdateDelay = 1;
  LeaveAllSwitches();
  // Everything from the switch on is dropped. For a = 3, entries 0 to 2 remain, with the four
  // points that bound their spans. The raised splineUpdateDelay lets the next Planning call lay
  // the new way.
  driveSegments.resize(a);
  NoteAxes(-1);
  while (trainSpline->Count() > a + 1) trainSpline->Remove(trainSpline->Count() - 1);
  trainSpline->Refresh();
  // All switches were given up above, so those still ahead in the kept part are registered again.
  for (int k = driveSegmentID + 1; k < a; ++k) {
    const DriveSegment* ds = driveSegments[k].Get();
    if (ds && ds->startCon && ds->startCon->rrSwitch) RegisterSwitch(*ds->startCon->rrSwitch);
  }
}

Switch* Loco::GetNextSwitch() const {
  for (int k = driveSegmentID + 1; k < static_cast<int>(driveSegments.size()); ++k) {
    const DriveSegment* ds = driveSegments[k].Get();
    if (ds && ds->startCon && ds->startCon->rrSwitch) return ds->startCon->rrSwitch.Get();
  }
  return nullptr;
}

void Loco::TrimFirstEntry() {
  // Only an entry the train's front has already left may go, hence the index of at least 1. It
  // drops by one afterwards to stay on the same entry.
  if (driveSegments.size() < 2 || driveSegmentID < 1) return;
  RemovePlanEntry(0);
  --driveSegmentID;
}

// ---------------------------------------------------------------------------
// Axes across spline edits

std::vector<eng::Ref<CoachAxis>> Loco::AllAxes() const {
  std::vector<eng::Ref<CoachAxis>> out;
  auto add = [&](const Coach* car) {
    // Cars that are not placed yet are left out, because their axes hold no valid parameter to
    // carry over.
    if (!car || !car->posInit) return;
    if (car->frontAxis) out.push_back(car->frontAxis);
    if (car->rearAxis) out.push_back(car->rearAxis);
  };
  add(c.Get());
  for (const auto& car : coaches) add(car.Get());
  return out;
}

void Loco::NoteAxes(int removedPoint) {
  axisHints_.clear();
  hintsPending_ = true;
  // The parameter spreads evenly over the spans, so adding or removing a point shifts the meaning
  // of all values: point 1 is at 0.5 with two spans and at 1/3 with three. A span index plus a
  // distance into it stays valid.
  const int spans = trainSpline->Count() - 1;
  if (spans < 1) return;
  for (const auto& axis : AllAxes()) {
    AxisHint h;
    h.axis = axis;
    const float t = axis->mCurrentTF;
    // The clamp keeps an axis at the very end in the last span: with 4 spans, t = 1 would
    // otherwise give span 4.
    h.span = std::clamp(static_cast<int>(t * static_cast<float>(spans)), 0, spans - 1);
    h.intoSpan = trainSpline->DistanceAt(t) - trainSpline->DistanceAt(static_cast<float>(h.span) / spans);
    if (removedPoint >= 0 && h.span >= removedPoint) {
      // With the first point gone, its span no longer exists, so an axis on it goes to the new
      // start of the spline.
      if (removedPoint == 0 && h.span == 0)
        h.intoSpan = 0;
      else if (h.span == removedPoint)
        h.intoSpan += trainSpline->DistanceAt(static_cast<float>(h.span) / spans) -
                      trainSpline->DistanceAt(static_cast<float>(h.span - 1) / spans);
      h.span = std::max(0, h.span - 1);
    }
    axisHints_.push_back(h);
  }
}

void Loco::ApplyAxisHints() {
  hintsPending_ = false;
  const int spans = trainSpline->Count() - 1;
  if (spans < 1) return;
  for (const auto& h : axisHints_) {
    if (!h.axis) continue;
    // The plan may have been shortened since the axes were noted, so the span is held to the last
    // one that exists.
    const int span = std::min(h.span, spans - 1);
    const float d = trainSpline->DistanceAt(static_cast<float>(span) / spans) + h.intoSpan;
    h.axis->mCurrentTF = trainSpline->TAtDistance(d);
  }
  axisHints_.clear();
}

void Loco::OnSplineRefresh() {
  if (!trainSpline || trainSpline->Count() == 0 || !c) return;
  // After a planned edit the noted places are exact. Searching for the nearest parameter instead
  // could put an axis on another stretch that passes close by, so that is left to refreshes
  // without notes.
  if (hintsPending_) {
    ApplyAxisHints();
    return;
  }
  c->ReCalcFTs();
  for (const auto& car : coaches)
    if (car) car->ReCalcFTs();
}

float Loco::SplineParamNear(glm::vec3 p) const {
  // Once the car is placed its stored parameter is used and p is ignored; the search serves only
  // before that.
  if (c && c->frontAxis && c->posInit) return c->frontAxis->mCurrentTF;
  return trainSpline->NearestT(p);
}

// ---------------------------------------------------------------------------
// Advancing and leaving

void Loco::Advance() {
  if (crashed || destroyTrain || !c || !c->frontAxis) return;
  const int spans = trainSpline->Count() - 1;
  // Bounded: each pass moves one entry on, or stops.
  for (std::size_t guard = 0; guard <= driveSegments.size(); ++guard) {
    const DriveSegment* cur = currentDriveSegment.Get();
    const eng::Spline* cs = cur ? SplineOf(*cur) : nullptr;
    if (!cs || cs->Count() < 2) return;
    const glm::vec3 front = c->frontAxis->TF().Position();
    const bool nearEnd = SqrDist(front, cs->Point(1).position) < kArriveAtEnd * kArriveAtEnd;
    // A long frame can carry the axis past the end window: the axis's span
    // on the train spline tells that it is beyond this entry.
    const int axisSpan =
        spans > 0 ? std::clamp(static_cast<int>(c->frontAxis->mCurrentTF * static_cast<float>(spans)), 0, spans - 1)
                  : 0;
    // With 4 spans and a parameter of 0.55 the axis is in span 2 (0.55 x 4 = 2.2), so it has
    // passed entry 1 even if no frame fell within 4 units of that entry's end.
    const bool passed = axisSpan > driveSegmentID;
    if (!nearEnd && !passed) return;
    if (cur->nextSegments.empty()) {
      const RailSegment* rs = cur->parentSegment.Get();
      RailPoint* startRP = rs && rs->startCon ? rs->startCon->prp.Get() : nullptr;
      // The line ends here. It is an exit if the segment's start is a start point and lies at this
      // entry's end, so that the train runs the segment backwards. Any other end is a crash,
      // buffers included; a train that brakes normally halts about 6 short of a buffer and stays
      // outside this window of 4.
      if (startRP && startRP->startPoint &&
          SqrDist(cs->Point(1).position, startRP->GetTransform().Position()) < kArriveAtEnd * kArriveAtEnd) {
        if (nearEnd) PrepareDestroy();
      } else if (nearEnd) {
        SetCrashed();
      }
      return;
    }
    // The next entry is not planned yet, so the train stays on this one until Planning has added
    // it.
    if (driveSegmentID + 1 >= static_cast<int>(driveSegments.size())) return;
    ++driveSegmentID;
    currentDriveSegment = driveSegments[driveSegmentID];
    const DriveSegment* next = currentDriveSegment.Get();
    if (next && next->nextSegments.empty() && next->parentSegment) {
      const RailSegment* rs = next->parentSegment.Get();
      const RailPoint* a = rs->startCon ? rs->startCon->prp.Get() : nullptr;
      const RailPoint* b = rs->goalCon ? rs->goalCon->prp.Get() : nullptr;
      const bool touchesShed = (a && a->startPoint) || (b && b->startPoint);
      if (touchesShed && !IsBufferEnd(next)) fade = true;
    }
  }
}

void Loco::EnterFinalSegment() {
  if (!fade) return;
  // Clearing the flag makes sure that the top speed is tripled just once for each time Advance
  // raises it.
  fade = false;
  finalSegment = true;
  maxSpeed *= 3;
}

void Loco::PrepareDestroy() {
  // The object is only hidden and its collider switched off, since it still has to lead the cars
  // out. From the next Ride on, LeavingMovement takes over.
  destroyTrain = true;
  if (auto* bc = GetObject().Get<eng::BoxCollider>()) bc->SetEnabled(false);
  ShowRenderers(GetObject(), false);
}

void Loco::LeavingMovement() {
  const float dt = eng::Clock::Get().DeltaTime();
  // The spline ends here, so the train goes straight on along its heading. SpeedLaw no longer
  // runs, which keeps the speed it had on leaving.
  TF().SetPosition(TF().Position() + TF().Forward() * currentSpeed * dt);
  for (const auto& car : coaches) {
    if (!car || !car->frontAxis) continue;
    // Cars within the last 5% of the spline also go straight on. The first one still short of that
    // is moved along the spline and takes those behind it along, so the loop must end there or
    // they would move twice.
    if (car->frontAxis->mCurrentTF < kNearEnd) {
      car->Move(currentSpeed);
      break;
    }
    car->TF().SetPosition(car->TF().Position() + TF().Forward() * currentSpeed * dt);
  }
  const DriveSegment* cur = currentDriveSegment.Get();
  const RailSegment* rs = cur ? cur->parentSegment.Get() : nullptr;
  const RailPoint* exit = rs && rs->startCon ? rs->startCon->prp.Get() : nullptr;
  if (disableCoach < static_cast<int>(coaches.size())) {
    Coach* car = coaches[disableCoach].Get();
    if (!car) {
      ++disableCoach;
    } else if (exit && car->frontAxis) {
      const glm::vec3 P = exit->GetTransform().Position();
      const glm::vec3 at = car->TF().Position();
      // True when a step forward would take the car further from the exit, which means it has
      // already passed it.
      const bool away = SqrDist(at, P) < SqrDist(at + car->TF().Forward(), P);
      if (car->frontAxis->mCurrentTF > kNearEnd || away ||
          glm::distance(car->frontAxis->TF().Position(), P) < kHideDist) {
        ShowRenderers(car->GetObject(), false);
        if (car->bc) car->bc->SetEnabled(false);
        ++disableCoach;
      }
    }
    // The cars are hidden from front to rear, at most one per frame, and the countdown below
    // starts only when the last is done.
    return;
  }
  uncollidable = true;
  destroyDelay += dt;
  if (destroyDelay > kLeaveDelay) eng::Destroy(GetObject());
}

// ---------------------------------------------------------------------------
// The player's tap

void Loco::Interact() {
  if (tutNoInteraction) return;
  auto* tm = TrainManager::tm.Get();
  TrainPanel* tp = TrainPanel::tp.Get();
  const bool usePanel = tp && tp->usePanel;
  if (tm && tm->currentLoco.Get() == this && usePanel) {
    // A second tap on the selected train puts the panel away.
    tm->currentLoco.Reset();
    if (tp->l.Get() == this) tp->Hide();
    selected = false;
    return;
  }
  // Only one train is selected at a time, so the previous one loses its mark before this one takes
  // its place.
  if (tm && tm->currentLoco && tm->currentLoco.Get() != this) tm->currentLoco->selected = false;
  if (tm) tm->currentLoco = this;
  if (EventIndicator::ei) EventIndicator::ei->NewTrain(*this);
  const DrivingState before = drivingState;
  // The panel attaches to the train; without it in use, the tap acts on the train at once.
  if (tp)
    tp->SetUpLoco(*this);
  else
    PanelAction();
  // The state is compared with the one before the tap, so the guide appears only if the tap did
  // not change it.
  if (drivingState == before && TrainGuide::tg) TrainGuide::tg->ShowTrain(*this);
  selected = true;
}

void Loco::PanelAction() {
  using S = DrivingState;
  const DrivingState state = drivingState;
  if (state == S::ReadyForDeparture) {
    drivingState = S::Default;
    SendOffAnim();
  } else if (state == S::Waiting) {
    InitBoarding();
  } else if (state == S::BufferStop && currentSpeed < 0.1f) {
    // Turning does not start the train: SpeedLaw holds it while it is ready for departure, and a
    // further action sends it off.
    TurnTrain();
    drivingState = S::ReadyForDeparture;
  } else if (state == S::EBrake) {
    drivingState = S::Default;
  } else {
    // States without an action leave here, so they do not reset the scheduler's idle time.
    return;
  }
  if (Scheduler::s) Scheduler::s->inactiveTime = 0;
}

void Loco::InitBoarding() {
  drivingState = DrivingState::Boarding;
  for (const auto& car : coaches)
    if (car) car->OpenDoors();
}

void Loco::SendOffAnim() {
  if (auto* ss = GetObject().GetInChildren<StopSteamer>()) ss->SendOffSteam();
}

bool Loco::IsVisible() {
  if (!mr) mr = GetObject().GetInChildren<eng::MeshRenderer>();
  if (!mr) return false;
  for (auto* cam : eng::Camera::AllInDepthOrder())
    if (mr->IsVisibleFrom(*cam)) return true;
  return false;
}

// ---------------------------------------------------------------------------
// Turning

void Loco::TurnTrain() {
  if (!c || !currentDriveSegment || !currentDriveSegment->parentSegment) return;
  // The selected-train panel ignores hiding and taps for a moment.
  if (TrainPanel::tp) TrainPanel::tp->trainJustTurned = true;
  // All places are copied before anything moves, because the cars swap them. With two cars the
  // locomotive takes the place of car 1, car 0 stays where it is and car 1 takes the locomotive's
  // place, each facing the other way.
  const int n = static_cast<int>(coaches.size());
  std::vector<glm::vec3> pos;
  std::vector<glm::vec3> fwd;
  pos.push_back(TF().Position());
  fwd.push_back(TF().Forward());
  for (const auto& car : coaches) {
    pos.push_back(car ? car->TF().Position() : TF().Position());
    fwd.push_back(car ? car->TF().Forward() : TF().Forward());
  }
  TF().SetPosition(pos[n]);
  TF().SetForward(-fwd[n]);
  for (int k = 0; k < n; ++k) {
    if (!coaches[k]) continue;
    coaches[k]->TF().SetPosition(pos[n - 1 - k]);
    coaches[k]->TF().SetForward(-fwd[n - 1 - k]);
  }

  LeaveAllSwitches();
  const RailSegment& rs = *currentDriveSegment->parentSegment;
  eng::Ref<DriveSegment> other;
  // The way back is the segment's other drive segment, so there must be exactly two for the new
  // plan to be built.
  if (rs.driveSegments.size() == 2)
    other = rs.driveSegments[0] == currentDriveSegment ? rs.driveSegments[1] : rs.driveSegments[0];
  if (!other) return;
  driveSegments.clear();
  driveSegments.push_back(other);
  currentDriveSegment = other;
  driveSegmentID = 0;

  auto fresh = std::make_unique<eng::Spline>();
  fresh->CopySettingsFrom(*trainSpline);
  trainSpline = std::move(fresh);
  ListenTo(*trainSpline);
  if (const eng::Spline* s = SplineOf(*other); s && s->Count() >= 2) {
    trainSpline->Append(s->Point(0));
    trainSpline->Append(s->Point(1));
    trainSpline->Refresh();
    trainSpline->EditPoint(0).outHandle = s->Point(0).outHandle;
    trainSpline->Refresh();
  }
  splineUpdateDelay = 1;
  // The plan is extended before the front axis is looked up, and again after driveSegmentID is
  // known, as the number of entries still ahead depends on it. The parameters are then read anew
  // from the finished spline.
  AddSegments();

  c->frontAxis->mCurrentTF = trainSpline->NearestT(c->frontAxis->TF().Position());
  const int spans = std::max(1, trainSpline->Count() - 1);
  const int idx = std::clamp(static_cast<int>(c->frontAxis->mCurrentTF * static_cast<float>(spans)), 0,
                             static_cast<int>(driveSegments.size()) - 1);
  currentDriveSegment = driveSegments[idx];
  driveSegmentID = idx;
  splineUpdateDelay = 1;
  AddSegments();

  c->frontAxis->mCurrentTF = trainSpline->NearestT(c->frontAxis->TF().Position());
  // A tiny step along the new spline, a speed of 0.1 x the frame time, lets the cars take up their
  // places on it.
  c->Move(0.1f);
  for (const auto& car : coaches) {
    if (!car || !car->frontAxis) continue;
    car->frontAxis->mCurrentTF = trainSpline->NearestT(car->frontAxis->TF().Position());
    car->Move(0.1f);
  }
}

// ---------------------------------------------------------------------------
// Crash and destruction

void Loco::SetCrashed() {
  if (crashed) return;  // one crash per train: counts, sound and push once
  eng::Clock::Get().SetFixedDeltaTime(GameManager::kCrashFixedStep);
  eng::Physics::Get().ClearAccumulator();
  crashed = true;
  if (Statistics::s) Statistics::s->AddCrash();
  const glm::vec3 forward = TF().Forward();
  if (c) {
    if (!c->rb) c->rb = c->GetObject().Get<eng::Rigidbody>();
    if (c->rb) Wreck(*c->rb, forward, currentSpeed);
    // A trigger only reports contacts; as a solid collider the wrecked car can hit the ground and
    // other bodies.
    if (c->bc) c->bc->SetTrigger(false);
  }
  for (const auto& car : coaches) {
    if (!car) continue;
    if (!car->rb) car->rb = car->GetObject().Get<eng::Rigidbody>();
    if (car->rb) Wreck(*car->rb, car->TF().Forward(), currentSpeed);
    if (car->bc) car->bc->SetTrigger(false);
  }
  // Cleared only now, because the pushes above are scaled by the speed at the moment of the crash.
  currentSpeed = 0;
  if (BoomBox::bb) BoomBox::bb->Play(BoomBox::SoundCategory::Crash, TF().Position());
}

void Loco::CreateTunnelExplosion() { tunnelExploded = true; }

void Loco::OnDestroyed() {
  // A scene unload tears everything down at once: no markers, bookings or stains.
  if (GetWorld().IsUnloading()) return;
  if (api) api->Remove();
  if (auto* tm = TrainManager::tm.Get())
    std::erase_if(tm->locos, [&](const eng::Ref<Loco>& r) { return !r || r.Get() == this; });
  LeaveAllSwitches();
  // AddCoaches puts the cars under the train container and not under the train, so they have to be
  // destroyed one by one.
  for (const auto& car : coaches)
    if (car) eng::Destroy(car->GetObject());
  BookAndClear();
  if (crashed) LeaveStain();
}

void Loco::BookAndClear() {
  // The end mark is looked up on the goal rail point's own object, where no
  // shed component sits, so it stays unset; nothing reads it.
  const DriveSegment* cur = currentDriveSegment.Get();
  RailPoint* goal = cur ? GoalPoint(*cur) : nullptr;
  if (goal && trip_ && trip_->end && goal->GetObject().Get<LocoShed>() == trip_->end.Get() && !trip_->status.empty())
    trip_->status.back() = true;
  // Tick and the axes test for a missing spline, so anything still called after this does no
  // driving.
  trainSpline.reset();
  if (TrainPanel::tp && TrainPanel::tp->l.Get() == this) TrainPanel::tp->Hide();
  if (Accounting::acc) Accounting::acc->CompleteTrain(this);
}

void Loco::LeaveStain() {
  auto* tm = TrainManager::tm.Get();
  if (!tm || !tm->baseStain) return;
  eng::Object& stain = GetWorld().Instantiate(tm->baseStain);
  stain.GetTransform().SetPosition(TF().Position());
  stain.GetTransform().SetEulerAngles({-90.0f, static_cast<float>(eng::Random::Range(0, 360)), 0.0f});
  tm->stains.emplace_back(stain);
  eng::PruneDead(tm->stains);
  // New stains go on the end, so the front one is the oldest: a fourth stain removes the first.
  while (tm->stains.size() > kMaxStains) {
    if (tm->stains.front()) eng::Destroy(*tm->stains.front());
    tm->stains.erase(tm->stains.begin());
  }
}

}  // namespace plovik
