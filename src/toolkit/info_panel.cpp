/*
 * Runs a panel that follows an object, fades in and out and slides sideways from dispatch panels
 * in its way. Show starts the FollowObject and clears the slide; Hide stops it and lets Tick fade
 * the panel out, after which it is parked off the canvas. While the panel is shown, Tick changes
 * onScreenOffset.x, and the FollowObject picks that up in its own tick and moves the panel.
 */
#include "toolkit/info_panel.h"

#include "dispatch/train_announcer2.h"
#include "engine/core/clock.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "toolkit/follow_object.h"
#include "toolkit/igui.h"
#include "trains/loco_shed.h"
#include "trains/train_manager.h"

#include <cmath>

namespace plovik {

namespace {
/// Below this the sideways shift snaps to 0.
constexpr float kSnapBack = 2;
}  // namespace

void InfoPanel::OnStart() {
  if (!fo) fo = GetObject().Get<FollowObject>();
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  if (!rt) rt = GetObject().Get<eng::RectTransform>();
  Hide();
  if (cg) {
    cg->SetAlpha(0);
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
  Park();
}

void InfoPanel::Show(eng::Ref<eng::Object> go, bool sos, bool dO) {
  if (!fo) fo = GetObject().Get<FollowObject>();
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  if (!rt) rt = GetObject().Get<eng::RectTransform>();
  if (!fo) return;
  fo->SetUpFollow(go, sos, dO, false, false);
  fo->onScreenOffset.x = 0;
  chosenDir = 0;
  if (DynElPos::dep && rt) DynElPos::dep->AddElement(rt);
  // SetUpFollow has already placed the panel with the old sideways shift, so it is placed again
  // now that the shift is 0.
  fo->CalcNewPos(true);
  hide = false;
  if (cg) {
    cg->interactable = true;
    cg->blocksRaycasts = true;
  }
}

void InfoPanel::Hide() {
  if (fo) {
    // The current options are passed back because SetUpFollow overwrites them even when it stops
    // the following.
    fo->SetUpFollow(nullptr, fo->stayOnScreen, fo->dynamicOffset, fo->rotateInDirection, fo->positionOnRay);
    fo->onScreenOffset.x = 0;
  }
  chosenDir = 0;
  hide = true;
}

// Tapped while hiding there is nothing to move to.
void InfoPanel::MoveToPosition() {
  if (!fo || !fo->attach) return;
  eng::Object& target = *fo->attach;
  auto* renderer = target.GetInChildren<eng::MeshRenderer>();
  eng::Camera* cam = eng::Camera::Main();
  if (renderer && cam && renderer->IsVisibleFrom(*cam)) return;
  // The game camera's move to the target is wired in with the camera.
}

void InfoPanel::Park() {
  if (!rt) return;
  glm::vec2 canvas = IGUI::igui && IGUI::igui->c ? IGUI::igui->c->SizeInUnits() : glm::vec2(0.0f);
  // On a 1000 by 600 canvas a 200 by 100 panel goes to (1400, 800), beyond the upper right.
  rt->SetAnchoredPosition(canvas + 2.0f * rt->sizeDelta);
}

bool InfoPanel::Fading() {
  float dt = eng::Clock::Get().SmoothDeltaTime();
  // interactable doubles as the mark of an unfinished fade-out, so the panel is parked once and
  // then left alone.
  if (hide && cg->interactable) {
    cg->SetAlpha(cg->Alpha() - kFadeOutSpeed * dt);
    if (cg->Alpha() <= 0) {
      cg->interactable = false;
      cg->blocksRaycasts = false;
      Park();
    }
  } else if (!hide && cg->Alpha() < 1) {
    cg->SetAlpha(cg->Alpha() + kFadeInSpeed * dt);
  }
  return hide;
}

std::vector<InfoPanel::Blocker> InfoPanel::DispatchPanelsWithTrips() const {
  std::vector<Blocker> out;
  if (!TrainManager::tm) return out;
  for (const auto& a : TrainManager::tm->announcers) {
    if (!a || !a->rt || !a->parentS || a->parentS->weavers.empty()) continue;
    out.push_back({DynElPos::GetScreenRect(*a->rt, glm::vec2(0.0f)), a->parentS->GetTransform().Position().x});
  }
  return out;
}

bool InfoPanel::SlideAway(const std::vector<Blocker>& blockers, float dt) {
  bool blocked = false;
  for (const Blocker& b : blockers) {
    DynElPos::ScreenRect mine = DynElPos::GetScreenRect(*rt, glm::vec2(0.0f));
    if (mine.Overlaps(b.rect)) {
      blocked = true;
      if (chosenDir == 0) {
        float followedX = fo->attach ? fo->attach->GetTransform().Position().x : 0.0f;
        // Away from the shed: a shed at x 10 and a followed object at x 30 give 1, to the right.
        // The choice is kept until Show or Hide, so the panel does not change sides midway.
        chosenDir = b.shedX < followedX ? 1 : -1;
      } else {
        fo->onScreenOffset.x += kSlideAwaySpeed * dt * static_cast<float>(chosenDir);
      }
      continue;
    }
    glm::vec2 back(kSlideAwaySpeed * dt * static_cast<float>(-chosenDir), 0.0f);
    // Probes one step back: if that would overlap again, the panel counts as blocked and holds,
    // instead of sliding back and forth at the edge.
    if (DynElPos::GetScreenRect(*rt, back).Overlaps(b.rect)) blocked = true;
  }
  return blocked;
}

// Moves towards 0 and stops there: an uneven frame never carries it past.
void InfoPanel::SlideBack(float dt) {
  float& x = fo->onScreenOffset.x;
  if (x == 0) return;
  float step = kSlideBackSpeed * dt;
  x = x > 0 ? std::max(0.0f, x - step) : std::min(0.0f, x + step);
  if (std::abs(x) < kSnapBack) x = 0;
}

void InfoPanel::Slide(const std::vector<Blocker>& blockers) {
  if (!fo || !rt) return;
  float dt = eng::Clock::Get().DeltaTime();
  if (!SlideAway(blockers, dt)) SlideBack(dt);
}

void InfoPanel::Tick() {
  if (!cg) return;
  if (Fading()) return;
  Slide(DispatchPanelsWithTrips());
}

}  // namespace plovik
