/*
 * Finds guide lines for the point being drawn or moved, and keeps the pencil marks inked from
 * them. Tick rebuilds the candidates in preLines when the point moves and gives them in order to
 * the pooled ArchLines. BuildDecoLines copies their visible dashes into decoLines and starts a
 * short delay, after which Tick has CleanDecoLines thin them out. Tick also runs the gradual
 * reveal that AnimLayoutLines starts.
 */
#include "construction/architect.h"

#include "construction/arch_line.h"
#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/core/transform.h"
#include "engine/spline/spline_component.h"
#include "shell/game_manager.h"
#include "track/play_polygon.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"

#include <cmath>

namespace plovik {

eng::Ref<Architect> Architect::a;

namespace {

constexpr int kLines = 10;
constexpr float kMarkHeight = 45;
/// Seconds after an inking at which the new marks are cleaned.
constexpr float kCleanDelay = 0.125f;
constexpr float kRevealPause = 2;

float AngleDeg(glm::vec3 u, glm::vec3 v) {
  u = eng::SafeNormalize(u);
  v = eng::SafeNormalize(v);
  // Rounding can push the dot product of two unit vectors just past 1, where acos gives no number,
  // hence the clamp.
  return glm::degrees(std::acos(std::clamp(glm::dot(u, v), -1.0f, 1.0f)));
}

int DirCode(glm::vec3 d) {
  // x takes precedence over z: (0.7, 0, 0.7) gives 1, not 3.
  if (d.x > 0) return 1;
  if (d.x < 0) return 2;
  if (d.z > 0) return 3;
  return 4;
}

/// The right axis lies on the 90-degree raster (within 2 degrees).
bool Straight(glm::vec3 right) {
  float a = AngleDeg(right, {0, 0, 1});
  return a < 2 || (a > 88 && a < 92) || a > 178;
}

const eng::Spline* DrawnSpline() {
  BuildManager* bm = BuildManager::bm.Get();
  if (!bm || !bm->currentRailSegment || !bm->currentRailSegment->meshSpline) return nullptr;
  return &bm->currentRailSegment->meshSpline->GetSpline();
}

}  // namespace

void Architect::OnCreate() {
  // Set before the lines are instantiated, because ArchLine::OnCreate parents itself to this
  // object through it.
  a = this;
  preLines.clear();
  archLines.clear();
  for (int i = 0; i < kLines; ++i) {
    eng::Object& o = GetWorld().Instantiate(baseLine, &GetTransform());
    if (auto* line = o.Get<ArchLine>()) archLines.emplace_back(line);
  }
}

void Architect::Tick() {
  eng::Clock& clock = eng::Clock::Get();
  if (!cleaned) {
    cleanDelay += clock.DeltaTime();
    if (cleanDelay > kCleanDelay) {
      cleaned = true;
      CleanDecoLines();
    }
  }
  if (animatingLines) {
    animStartDelay += clock.UnscaledDeltaTime();
    if (animStartDelay < kRevealPause) return;
    // Reveals two marks a tick, so ten marks take five ticks. A dead entry is erased without
    // counting, and drawID stays put because the next mark slides into its place.
    for (int n = 0; n < 2 && drawID < static_cast<int>(decoLines.size());) {
      if (decoLines[drawID]) {
        decoLines[drawID]->SetActive(true);
        ++drawID;
        ++n;
      } else {
        decoLines.erase(decoLines.begin() + drawID);
      }
    }
    if (drawID >= static_cast<int>(decoLines.size())) animatingLines = false;
  }
  BuildManager* bm = BuildManager::bm.Get();
  if (!bm || !bm->currentRailSegment) {
    hideDelay += clock.DeltaTime();
    if (hideDelay > 0.1f && hideDelay < 1) {
      // A value past 1 makes the hiding happen once; the timer goes back to 0 when there is a rail
      // segment again.
      hideDelay = 2;
      for (const auto& l : archLines)
        if (l) l->HideLine();
    }
    return;
  }
  hideDelay = 0;
  const eng::Spline* sp = DrawnSpline();
  bool drawing = bm->building && sp && sp->Count() >= 2;
  bool moving = bm->currentRP && bm->currentRP->move;
  if (!drawing && !moving) return;
  // Either branch has a valid source here: drawing requires at least two spline points, and
  // otherwise moving has established that currentRP is set.
  checkPos = drawing ? sp->Point(1).position : bm->currentRP->GetTransform().Position();
  glm::vec3 d = checkPos - prevRPPos;
  // Squared distance, so movements under 0.00001 units do not rebuild the lines.
  if (glm::dot(d, d) >= 1e-10f) {
    RebuildLines();
    prevRPPos = checkPos;
  }
}

void Architect::RebuildLines() {
  preLines.clear();
  goalPoint = checkPos;
  const eng::Spline* sp = DrawnSpline();
  bool twoPoints = sp && sp->Count() == 2;
  if (twoPoints) {
    const eng::ControlPoint& c0 = sp->Point(0);
    const eng::ControlPoint& c1 = sp->Point(1);
    glm::vec3 d = c1.position - c0.position;
    // A near-square corner: x and z spans differ by less than 10 and the two right axes are
    // perpendicular. For a span of (40, 0, 40) the length is 56.6, so both reference points lie
    // 42.4 units to the side of their ends.
    if (std::fabs(std::fabs(d.x) - std::fabs(d.z)) < 10 &&
        std::fabs(AngleDeg(c1.Right(), c0.Right()) - 90) < 0.00009f) {
      float len = glm::length(d) * 0.75f;
      preLines.push_back({c1.position - c1.Right() * len, -c1.Right(), false, true});
      preLines.push_back({c0.position + c0.Right() * len, c0.Right(), false, true});
    }
  }
  bool offRaster = twoPoints && !Straight(sp->Point(1).Right());
  if (GameManager::gm) {
    for (const auto& rp : GameManager::gm->railPoints) {
      if (!rp) continue;
      const eng::Transform& tf = rp->GetTransform();
      glm::vec3 p = tf.Position();
      glm::vec3 off = checkPos - p;
      // Skips rail points within about 2.24 units, including one that lies at checkPos itself.
      if (glm::dot(off, off) <= 5) continue;
      // The direction points from checkPos towards the rail point's side, and ArchLine reverses
      // it. With the rail point at the origin and checkPos at (30, 0, 5), z is within 20, so this
      // line gets (-1, 0, 0) and its dashes run along +x; the x offset of 30 rules out the line
      // below.
      if (std::fabs(off.z) < 20) preLines.push_back({p, {off.x < 0 ? 1.0f : -1.0f, 0, 0}, true, false});
      if (std::fabs(off.x) < 20) preLines.push_back({p, {0, 0, off.z < 0 ? 1.0f : -1.0f}, true, false});
      if (offRaster) {
        // Off the raster, the rail point's own axes count as well, if one points within 5 degrees
        // of the direction from checkPos to the point.
        for (glm::vec3 axis : {tf.Forward(), -tf.Forward(), tf.Right(), -tf.Right()})
          if (AngleDeg(axis, p - checkPos) < 5) preLines.push_back({p, axis, true, false});
      }
    }
  }
  for (auto& l : preLines) l.dir = DirCode(l.referenceDir);
  for (int i = 0; i < static_cast<int>(archLines.size()); ++i) {
    if (!archLines[i]) continue;
    // Candidates beyond the number of pooled lines are dropped, so the corner lines, pushed first,
    // have priority over those from rail points.
    if (i < static_cast<int>(preLines.size())) {
      const PreLine& l = preLines[i];
      archLines[i]->ShowLine(l.referencePoint, goalPoint, l.referenceDir, l.useForSnap);
    } else {
      archLines[i]->HideLine();
    }
  }
}

void Architect::BuildDecoLines(glm::vec3 /*pos*/, glm::vec3 /*dir*/) {
  for (const auto& l : archLines) {
    // Lines of 100 units or more are not inked.
    if (!l || !l->showing || !(l->overallLength < 100)) continue;
    for (std::size_t i = 0; i < l->lineObjs.size(); ++i) {
      eng::Object* dash = l->lineObjs[i].Get();
      const eng::Template* shape = l->DashTemplate(i);
      // Dashes not yet revealed leave no mark.
      if (!dash || !shape || !dash->ActiveSelf()) continue;
      eng::Object& mark = GetWorld().Instantiate(*shape, nullptr);
      ArchLine::UsePencil(mark);
      mark.GetTransform().SetPosition(dash->GetTransform().Position() + glm::vec3(0, kMarkHeight, 0));
      mark.GetTransform().SetRotation(dash->GetTransform().Rotation());
      decoLines.emplace_back(&mark);
    }
  }
  // Restarts the delay, so several inkings in quick succession share one cleaning.
  cleaned = false;
  cleanDelay = 0;
}

void Architect::CleanDecoLines() {
  // Outside the play area.
  for (int i = static_cast<int>(decoLines.size()) - 1; i >= 0; --i) {
    eng::Object* d = decoLines[i].Get();
    // The dead entry stays in the list for now; the passes below skip it and PruneDead removes it
    // at the end.
    if (d && PlayPolygon::pp && !PlayPolygon::pp->IsPointInPlayArea(d->GetTransform().Position()))
      GetWorld().DestroyImmediate(*d);
  }
  // Lying on a track.
  for (int i = static_cast<int>(decoLines.size()) - 1; i >= 0; --i) {
    eng::Object* d = decoLines[i].Get();
    if (!d || !GameManager::gm) continue;
    glm::vec3 p = d->GetTransform().Position();
    for (const auto& s : GameManager::gm->railSegments) {
      if (!s || !s->meshSpline || !s->meshSpline->GetSpline().Initialised()) continue;
      const eng::Spline& sp = s->meshSpline->GetSpline();
      glm::vec3 q = sp.PositionAt(sp.NearestT(p));
      glm::vec2 flat{q.x - p.x, q.z - p.z};
      // Height is left out because marks float 45 units above their dashes. Anything less than 1
      // unit from the track in plan is removed.
      if (glm::dot(flat, flat) < 1) {
        GetWorld().DestroyImmediate(*d);
        decoLines.erase(decoLines.begin() + i);
        break;
      }
    }
  }
  // Too close to another mark.
  for (int k = static_cast<int>(decoLines.size()) - 1; k >= 0; --k) {
    if (k >= static_cast<int>(decoLines.size()) || !decoLines[k]) continue;
    glm::vec3 pk = decoLines[k]->GetTransform().Position();
    for (int j = static_cast<int>(decoLines.size()) - 1; j >= 0; --j) {
      if (j == k || !decoLines[j]) continue;
      glm::vec3 d = decoLines[j]->GetTransform().Position() - pk;
      // Mark k stays and others within 5 units of it go. With marks at 0, 3 and 6 on a line, the
      // one at 6 removes the one at 3, and 0 and 6 remain.
      if (glm::dot(d, d) >= 25) continue;
      GetWorld().DestroyImmediate(*decoLines[j]);
      decoLines.erase(decoLines.begin() + j);
      // Erasing an entry below k shifts mark k down by one, so k follows it; otherwise the loop
      // could compare pk with its own mark and destroy it.
      if (j < k) --k;
    }
  }
  eng::PruneDead(decoLines);
}

void Architect::ShowDecoLines() {
  // Runs backwards so that erasing a dead entry does not shift those still to be visited.
  for (int i = static_cast<int>(decoLines.size()) - 1; i >= 0; --i) {
    if (decoLines[i])
      decoLines[i]->SetActive(true);
    else
      decoLines.erase(decoLines.begin() + i);
  }
}

void Architect::AnimLayoutLines() {
  animatingLines = true;
  drawID = 0;
  animStartDelay = 0;
}

void Architect::ClearAllLines() {
  for (const auto& d : decoLines)
    if (d) eng::Destroy(*d);
  // A reveal under way ends by itself, as drawID is no longer below the size of the empty list.
  decoLines.clear();
}

}  // namespace plovik
