/*
 * Lays a row of pooled dashes along a line and reveals them one after another. ShowLine places the
 * dashes and sets neededDashes but switches none on; Tick raises currentlyShowing towards that
 * number in build mode and activates them. The pool starts with 18 dashes and grows when a line
 * needs more. Transform versions let a repeated call leave unmoved dashes alone.
 */
#include "construction/arch_line.h"

#include "construction/architect.h"
#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/render/mesh_renderer.h"
#include "shell/game_manager.h"
#include "track/rail_point.h"

namespace plovik {

namespace {
constexpr int kPooledDashes = 18;
/// Seconds between two revealed dashes.
constexpr float kDashDelay = 0.0075f;
}  // namespace

void ArchLine::UsePencil(eng::Object& dash) {
  auto* mr = dash.GetInChildren<eng::MeshRenderer>(true);
  if (!mr) return;
  if (GameManager::gm && GameManager::gm->levelAtlas) mr->SetMaterial(GameManager::gm->levelAtlas);
}

void ArchLine::OnCreate() {
  if (Architect::a) GetTransform().SetParent(&Architect::a->GetTransform());
  length.clear();
  lineFilter.clear();
  for (int i = 0; i < kPooledDashes; ++i) AddDash();
}

void ArchLine::AddDash() {
  // A shape without a length, or a length without a shape, is never picked. With no pair at all
  // nothing is added, which ShowLine detects by the unchanged pool size.
  const int kinds = static_cast<int>(std::min(lineVisObjs.size(), lineVisLength.size()));
  if (kinds == 0) return;
  int u = eng::Random::Range(0, kinds);
  eng::Object& dash = GetWorld().Instantiate(lineVisObjs[u], &GetTransform());
  UsePencil(dash);
  dash.SetActive(false);
  lineObjs.emplace_back(&dash);
  length.push_back(lineVisLength[u]);
  lineFilter.emplace_back(dash.GetInChildren<eng::MeshRenderer>(true));
  // lineObjs, length, lineFilter and shapes_ each gain one entry per dash; index i must mean the
  // same dash in all of them.
  shapes_.push_back(u);
}

const eng::Template* ArchLine::DashTemplate(std::size_t i) const {
  if (i >= shapes_.size() || shapes_[i] < 0 || shapes_[i] >= static_cast<int>(lineVisObjs.size())) return nullptr;
  return &lineVisObjs[shapes_[i]];
}

void ArchLine::ShowLine(glm::vec3 v1, glm::vec3 v2, glm::vec3 direction, bool snapping) {
  useForSnap = snapping;
  showing = true;
  eng::Transform& tf = GetTransform();
  if (line_.version == 0 || tf.Version() != line_.version || line_.at != v1) {
    tf.SetPosition(v1);
    line_ = {tf.Version(), v1, {}};
  }
  // The extra 5 percent carries the dashes slightly past v2. For points 10 apart and dashes 4
  // long, rest goes 10.5, 6.5, 2.5, -1.5, so three dashes are needed.
  overallLength = 1.05f * glm::distance(v1, v2);
  // The direction passed in points away from the goal, so it is reversed to lead from v1 towards
  // it. v2 itself affects nothing but the length.
  dir = eng::SafeNormalize(-direction);
  float rest = overallLength;
  neededDashes = 0;
  while (rest > 0) {
    if (neededDashes >= static_cast<int>(lineObjs.size())) {
      std::size_t before = lineObjs.size();
      AddDash();
      // No shape, or a shape of no length, would never cover the line.
      if (lineObjs.size() == before || !(length.back() > 0)) break;
    }
    rest -= length[neededDashes];
    ++neededDashes;
  }
  // What SetPosition and SetForward work out for a dash under this line,
  // worked out once for all of them: the line's world-to-local matrix and
  // the dashes' turn in its frame (a heading of no length turns nothing).
  bool shared = false;
  glm::mat4 toLocal(1.0f);
  glm::quat turn(1, 0, 0, 0);
  // Run for the first dash that really has to move, so a call that changes nothing skips the
  // matrix work. It must come after the line itself is placed, since it reads that transform.
  auto prepare = [&] {
    if (shared) return;
    shared = true;
    toLocal = tf.WorldToLocal();
    turn = glm::inverse(tf.Rotation()) * eng::FromToRotation(glm::vec3(0, 0, 1), dir);
  };
  const bool turns = glm::length(dir) > 0.5f;  // dir is a unit vector or none
  float along = 0;
  for (int i = 0; i < static_cast<int>(lineObjs.size()); ++i) {
    eng::Object* dash = lineObjs[i].Get();
    if (!dash) continue;
    if (i < neededDashes) {
      const glm::vec3 at = v1 + dir * along + glm::vec3(0, 1, 0);
      eng::Transform& t = dash->GetTransform();
      if (dashes_.size() <= static_cast<std::size_t>(i)) dashes_.resize(static_cast<std::size_t>(i) + 1);
      Placed& placed = dashes_[static_cast<std::size_t>(i)];
      // Version 0 means never placed. A changed version means something else has moved the dash
      // since, so it is set again even when the wanted place is the same.
      if (placed.version == 0 || t.Version() != placed.version || placed.at != at || placed.forward != dir) {
        if (t.Parent() == &tf && turns) {
          prepare();
          t.SetLocalPosition(glm::vec3(toLocal * glm::vec4(at, 1)));
          t.SetLocalRotation(turn);
        } else {
          t.SetPosition(at);
          t.SetForward(dir);
        }
        // The version is read after the writes above; otherwise the dash's own placement would
        // look like a foreign move next time.
        placed = {t.Version(), at, dir};
      }
      // Advances for dashes left in place too, because the next dash starts where this one ends:
      // 0, 4, 8 for lengths of 4.
      along += length[i];
    } else {
      dash->SetActive(false);
    }
  }
}

void ArchLine::HideLine() {
  if (!showing) return;
  showing = false;
  for (const auto& d : lineObjs)
    if (d) d->SetActive(false);
}

// A line hidden during a build or a rail point move keeps its reveal count, as Tick resets it only
// when this is false.
bool ArchLine::Wanted() const {
  BuildManager* bm = BuildManager::bm.Get();
  return showing || (bm && (bm->building || (bm->currentRP && bm->currentRP->move)));
}

void ArchLine::Tick() {
  if (!GameManager::gm || GameManager::gm->gameMode != GameManager::GameMode::build) return;
  if (Wanted()) {
    if (currentlyShowing < neededDashes) {
      showDelay += eng::Clock::Get().SmoothDeltaTime();
      // The delay restarts from 0, so at most one new dash appears per tick: at 60 ticks a second
      // each tick brings about 0.0167 seconds and one dash.
      if (showDelay > kDashDelay) {
        if (currentlyShowing < static_cast<int>(lineObjs.size()) && lineObjs[currentlyShowing])
          lineObjs[currentlyShowing]->SetActive(true);
        ++currentlyShowing;
        showDelay = 0;
        // Dashes below the count may have been switched off when the line shrank or was hidden, so
        // each reveal step switches them on again.
        for (int i = 0; i < currentlyShowing && i < static_cast<int>(lineObjs.size()); ++i)
          if (lineObjs[i] && !lineObjs[i]->ActiveSelf()) lineObjs[i]->SetActive(true);
      }
    } else if (neededDashes < currentlyShowing) {
      // ShowLine has already switched off the surplus dashes; the count just follows.
      currentlyShowing = neededDashes;
    }
  } else if (currentlyShowing > 0) {
    currentlyShowing = 0;
    neededDashes = 0;
    for (const auto& d : lineObjs)
      if (d) d->SetActive(false);
  }
}

}  // namespace plovik
