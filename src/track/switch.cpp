/*
 * Chooses which of a connector's segments trains take, and colours its lines for the nearest
 * approaching train. After SetActivity(true) has the lines generated, Tick waits until both are
 * built in play and then has the routes sorted into showMapping. Toggle steps through that
 * mapping, lets the waiting trains re-plan and then looks for a train standing on the connector.
 * Trains enter and leave nextTrains through AddTrain and RemoveTrain, and the colour pass also
 * drops those that have arrived or no longer exist.
 */
#include "track/switch.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "engine/spline/spline_component.h"
#include "shell/game_manager.h"
#include "toolkit/boom_box.h"
#include "track/drive_segment.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "track/switch_bottom_line.h"
#include "track/switch_line.h"
#include "trains/coach.h"
#include "trains/loco.h"
#include "trains/train_manager.h"

#include <algorithm>
#include <cmath>

namespace plovik {

namespace {
constexpr float kColourStep = 0.25f;
constexpr float kApproachStep = 0.25f;
// A squared distance: a train within 8 units of the switch counts as having arrived.
constexpr float kPassedDistSq = 64;
constexpr float kApproachRange = 250;
constexpr int kApproachLookAhead = 4;
constexpr float kCrashReach = 1.75f;
constexpr float kCrashFixedStep = 0.03f;

bool InPlay() { return GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play; }
}  // namespace

// Creation waits for the first frame: the builder sets pCon after instantiating.
void Switch::OnCreate() {}

void Switch::OnStart() { Setup(); }

void Switch::Setup() {
  if (setUp_) return;
  // Set before the rest, because SetActivity below calls Setup again. The flag also lets an early
  // SetActivity do the setup ahead of OnStart.
  setUp_ = true;
  GetObject().SetName("Switch");
  // The random start value makes switches reach the measuring threshold of TrainDistToSwitch at
  // different times.
  trainDistDelay = static_cast<float>(eng::Random::Range(0, 25)) / 100.0f;
  if (!bc) bc = GetObject().GetInChildren<eng::BoxCollider>(true);
  if (dirSelector) {
    dSR = dirSelector->Get<eng::MeshRenderer>();
    HideSelector();
  }
  nextTrains.clear();
  if (!tl) tl = GetObject().GetInChildren<SwitchLine>(true);
  // A SwitchBottomLine is a SwitchLine too: the raised one is the one that is not.
  if (tl && dynamic_cast<SwitchBottomLine*>(tl.Get())) {
    tl = nullptr;
    for (SwitchLine* l : GetObject().GetAllInChildren<SwitchLine>(true))
      if (!dynamic_cast<SwitchBottomLine*>(l)) tl = l;
  }
  if (!bl) bl = GetObject().GetInChildren<SwitchBottomLine>(true);
  if (!tl && BuildManager::bm && BuildManager::bm->baseLineRenderer) {
    eng::Object& o = GetWorld().Instantiate(BuildManager::bm->baseLineRenderer, &GetTransform());
    tl = o.GetInChildren<SwitchLine>(true);
    if (!tl) tl = &o.Add<SwitchLine>();
  }
  if (GameManager::gm) GameManager::gm->switches.emplace_back(this);
  SetActivity(false);
}

void Switch::SetActivity(bool active) {
  Setup();
  if (active) {
    if (bc) bc->SetEnabled(true);
    if (dirSelector) dirSelector->SetActive(true);
    HideSelector();
    BuildSwitchDirections();
    Toggle();
    if (tl) tl->UpdateMaterial(baseMat);
    if (bl) bl->SetInvisible();
    return;
  }
  matID = -1;
  if (tl && TrainManager::tm) tl->UpdateMaterial(TrainManager::tm->invisibleMat);
  if (bl) bl->SetInvisible();
  if (dirSelector) dirSelector->SetActive(false);
}

void Switch::HideSelector() {
  selectorOn_ = false;
  if (dSR) dSR->SetEnabled(false);
}

void Switch::SetInteractable(bool on) {
  if (bc) bc->SetEnabled(on);
}

void Switch::AddTrain(Loco* l) {
  if (!l) return;
  if (std::find(nextTrains.begin(), nextTrains.end(), eng::Ref<Loco>(l)) != nextTrains.end()) return;
  nextTrains.emplace_back(l);
  // A value above kApproachStep makes the next TrainDistToSwitch measure afresh instead of
  // returning its cached answer, since the nearest train may now be another one.
  trainDistDelay = 1;
}

void Switch::RemoveTrain(Loco* l) {
  auto it = std::find(nextTrains.begin(), nextTrains.end(), eng::Ref<Loco>(l));
  if (!l || it == nextTrains.end()) return;
  nextTrains.erase(it);
  trainDistDelay = 1;
}

// Starts again from route 0 and has both lines regenerated from the connector. Call it when the
// connector's segments have changed, as the old indices then no longer fit.
void Switch::BuildSwitchDirections() {
  currentSegmentID = 0;
  showSegmentID = 0;
  if (tl) {
    tl->GenerateLines();
    tl->UpdateMaterial(baseMat);
  }
  if (bl) {
    bl->SetInvisible();
    bl->GenerateLines();
  }
  if (pCon) {
    GetTransform().SetPosition(pCon->GetTransform().Position());
    GetTransform().SetForward(pCon->GetTransform().Forward());
  }
  if (dirSelector) {
    bool many = tl && tl->indicPositions.size() >= 3;
    dirSelector->GetTransform().SetLocalPosition(many ? glm::vec3(0, 1, 0) : glm::vec3(0.0f));
  }
  // While the mapping is empty, Toggle does nothing, and Tick fills it again once both lines are
  // built in play.
  showMapping.clear();
}

// Orders points from left to right as seen along forward. With forward along +z, a point on the +x
// side has an angle of +90 degrees and one on the -x side -90, so the latter comes first.
int Switch::SortAngle(glm::vec3 a, glm::vec3 b) const {
  glm::vec3 f = GetTransform().Forward();
  glm::vec3 at = GetTransform().Position();
  auto angle = [&](glm::vec3 p) {
    glm::vec3 v = p - at;
    // Positive to the right of forward (clockwise seen from above).
    return std::atan2(f.z * v.x - f.x * v.z, f.x * v.x + f.z * v.z);
  };
  float x = angle(a), y = angle(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

// Sorts the routes by angle so that toggling sweeps across them in order. Routes 0, 1 and 2 at 20,
// -30 and 5 degrees give the mapping 1, 2, 0. The closing Toggle then moves from slot 0 to slot 1,
// which is route 2. Two routes keep their own order and are not toggled here.
void Switch::MapCurrentToShow() {
  showMapping.clear();
  if (!tl) return;
  const auto& points = tl->indicPositions;
  if (points.size() == 2) {
    showMapping = {0, 1};
    return;
  }
  std::vector<glm::vec3> sorted = points;
  std::stable_sort(sorted.begin(), sorted.end(), [&](glm::vec3 a, glm::vec3 b) { return SortAngle(a, b) < 0; });
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    // The inner loop adds the indices of all points equal to this one, so a repeated point must be
    // skipped or its routes would be listed twice.
    if (k > 0 && sorted[k] == sorted[k - 1]) continue;
    for (std::size_t j = 0; j < points.size(); ++j)
      if (points[j] == sorted[k]) showMapping.push_back(static_cast<int>(j));
  }
  Toggle();
}

void Switch::Toggle() { Toggle(GetTransform().Position()); }

void Switch::Toggle(glm::vec3 /*pos*/) {
  if (showMapping.size() < 2) return;
  ++showSegmentID;
  if (GameManager::gm) {
    // Selectors on the other switches are hidden too, so a throw leaves none shown.
    std::vector<eng::Ref<Switch>> all = GameManager::gm->switches;
    for (auto& s : all)
      if (s) s->HideSelector();
  }
  if (BoomBox::bb) BoomBox::bb->Play(BoomBox::SoundCategory::Clicks, GetTransform().Position());
  if (bl) bl->ShowNewDirection();
  // Wraps around: with three slots, slot 2 becomes 3 and then 0.
  if (showSegmentID >= static_cast<int>(showMapping.size())) showSegmentID = 0;
  if (showSegmentID < 0) showSegmentID = static_cast<int>(showMapping.size()) - 1;
  int before = currentSegmentID;
  currentSegmentID = showMapping[showSegmentID];
  if (currentSegmentID == before) return;
  // The trains leave the list while they re-plan.
  for (int i = static_cast<int>(nextTrains.size()) - 1; i >= 0; --i) {
    // One call can take several trains off the list, which would leave this index past the end.
    if (i >= static_cast<int>(nextTrains.size())) continue;
    if (Loco* l = nextTrains[i].Get()) l->ConciderSwitches(*this);
  }
  // Comes after the re-planning, so the search runs over the updated drive plans.
  CheckSwitchCrash();
}

// Checks the locomotives whose plan has a segment starting at this switch's connector. The
// locomotive list and the plan are copied because a crash may change them, and lr is tested again
// in case the locomotive is gone after an earlier pass.
void Switch::CheckSwitchCrash() {
  if (!TrainManager::tm) return;
  std::vector<eng::Ref<Loco>> locos = TrainManager::tm->locos;
  for (auto& lr : locos) {
    Loco* l = lr.Get();
    if (!l) continue;
    std::vector<eng::Ref<DriveSegment>> plan = l->driveSegments;
    for (auto& d : plan) {
      if (!lr) break;
      if (d && d->startCon && d->startCon->rrSwitch.Get() == this) AnalyseTrainCrash(*l);
    }
  }
}

void Switch::AnalyseTrainCrash(Loco& l) {
  if (!pCon) return;
  glm::vec3 at = pCon->GetTransform().Position();
  auto near = [&](eng::Transform& tf, const eng::Ref<eng::BoxCollider>& c) {
    if (!c) return false;
    glm::vec3 v = tf.Position() - at;
    // A collider 7 long reaches 4 units, so the squared distance must be below 16.
    float reach = c->Size().z / kCrashReach;
    return glm::dot(v, v) < reach * reach;
  };
  // -2 means nothing stands on the connector, -1 the locomotive, and 0 or more the index of the
  // first coach found there.
  int id = -2;
  if (l.c && near(l.TF(), l.c->bc)) {
    id = -1;
  } else {
    for (int i = 0; i < static_cast<int>(l.coaches.size()); ++i) {
      Coach* c = l.coaches[i].Get();
      if (c && near(c->TF(), c->bc)) {
        id = i;
        break;
      }
    }
  }
  if (id == -2) return;
  eng::Clock::Get().SetFixedDeltaTime(kCrashFixedStep);
  SetCrashed(l, id);
}

void Switch::SetCrashed(Loco& l, int /*id*/) {
  // A wreck keeps its driving state: throwing again over it counts nothing.
  if (l.crashed) return;
  if (l.drivingState != Loco::DrivingState::Approaching && l.drivingState != Loco::DrivingState::Default) return;
  l.SetCrashed();
}

void Switch::SetColor() {
  colorDelay += eng::Clock::Get().DeltaTime();
  if (colorDelay < kColourStep) return;
  colorDelay = 0;
  // With no trains and no colour shown, the lines already have their idle look.
  if (nextTrains.empty() && matID == -1) return;
  if (!nextTrains.empty() && TrainDistToSwitch()) {
    // A cached answer from TrainDistToSwitch skips the pruning, so the first entry may be dead and
    // is tested here.
    if (!nextTrains.empty() && nextTrains[0] && matID != nextTrains[0]->meshID) {
      matID = nextTrains[0]->meshID;
      if (tl) tl->UpdateMaterial();
      if (bl) bl->UpdateMaterial();
    }
    glm::vec3 at = GetTransform().Position();
    // Runs backwards, so erasing an entry does not shift those still to be visited.
    for (int i = static_cast<int>(nextTrains.size()) - 1; i >= 0; --i) {
      Loco* l = nextTrains[i].Get();
      bool passed = false;
      if (l) {
        glm::vec3 v = l->TF().Position() - at;
        passed = glm::dot(v, v) < kPassedDistSq;
      }
      if (!l || passed) nextTrains.erase(nextTrains.begin() + i);
    }
    return;
  }
  if (tl) tl->UpdateMaterial(baseMat);
  if (bl) bl->SetInvisible();
  matID = -1;
}

int Switch::SortByDist(Loco* l1, Loco* l2) const {
  glm::vec3 at = GetTransform().Position();
  glm::vec3 a = l1->TF().Position() - at, b = l2->TF().Position() - at;
  float da = glm::dot(a, a), db = glm::dot(b, b);
  return da < db ? -1 : (da > db ? 1 : 0);
}

void Switch::SortTrains() {
  // Dead entries must go first, because SortByDist dereferences both trains.
  eng::PruneDead(nextTrains);
  std::stable_sort(nextTrains.begin(), nextTrains.end(),
                   [&](const eng::Ref<Loco>& a, const eng::Ref<Loco>& b) { return SortByDist(a.Get(), b.Get()) < 0; });
  trainDistDelay = 0;
}

bool Switch::TrainSegmentIsSwitchSegment(const DriveSegment* ds) const {
  if (!ds || !pCon || currentSegmentID < 0 || currentSegmentID >= static_cast<int>(pCon->railSegments.size()))
    return false;
  RailSegment* route = pCon->railSegments[currentSegmentID].Get();
  if (!route) return false;
  for (const auto& d : route->driveSegments)
    if (d.Get() == ds) return true;
  return false;
}

// Tells whether the nearest train has less than kApproachRange of track left to the selected
// route. With 40 % of a 100-unit segment done, 60 remain; a next segment of 150 makes 210, which
// is near enough, and a further 50 makes 260, which is not. Between measurements the previous
// answer is returned.
bool Switch::TrainDistToSwitch() {
  trainDistDelay += eng::Clock::Get().SmoothDeltaTime();
  if (trainDistDelay < kApproachStep) return prevDistResult;
  SortTrains();
  if (nextTrains.empty()) {
    prevDistResult = false;
    return false;
  }
  Loco* t = nextTrains[0].Get();
  int i = -1;
  for (int k = 0; k < static_cast<int>(t->driveSegments.size()); ++k)
    if (t->currentDriveSegment && t->driveSegments[k] == t->currentDriveSegment) {
      i = k;
      break;
    }
  // A train whose current segment is not in its plan cannot be measured, so it is dropped and the
  // next one gets its turn at a later measurement.
  if (i < 0) {
    nextTrains.erase(nextTrains.begin());
    prevDistResult = false;
    return false;
  }
  float sum = 0;
  int added = 0;
  for (int k = i; k < static_cast<int>(t->driveSegments.size()); ++k) {
    DriveSegment* d = t->driveSegments[k].Get();
    if (!d || TrainSegmentIsSwitchSegment(d) || !d->spline) break;
    // Looks at no more than four segments beyond the current one, which bounds the work on long
    // plans.
    if (k > i && added >= kApproachLookAhead) break;
    const eng::Spline& sp = d->spline->GetSpline();
    float len = sp.Length();
    sum += len;
    if (k == i) {
      // Takes off the part already driven, so the current segment counts only with its remainder.
      sum -= len * sp.NearestT(t->TF().Position());
    } else {
      ++added;
    }
  }
  prevDistResult = sum < kApproachRange;
  return prevDistResult;
}

void Switch::Tick() {
  SetColor();
  if (InPlay() && showMapping.empty() && tl && bl && tl->buildDone && bl->buildDone) MapCurrentToShow();
  // A connector with one segment or none offers no choice, so the switch removes itself.
  if (!pCon || pCon->railSegments.size() <= 1) GetWorld().Destroy(GetObject());
}

void Switch::OnDestroyed() {
  if (GameManager::gm) std::erase(GameManager::gm->switches, eng::Ref<Switch>(this));
  if (pCon) {
    // The connector may already hold another switch, so its reference is cleared only when it
    // still points here.
    if (pCon->rrSwitch.Get() == this) pCon->rrSwitch = nullptr;
    if (pCon->prp) std::erase(pCon->prp->switches, eng::Ref<Switch>(this));
  }
  if (tl) GetWorld().Destroy(tl->GetObject());
  if (bl) GetWorld().Destroy(bl->GetObject());
}

}  // namespace plovik
