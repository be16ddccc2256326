/*
 * Shows the button menu beside the selected rail point and turns button presses into calls on that
 * point or on the build manager. Tick decides afresh each frame whether the menu may show;
 * ShowMenu then binds it to the point through crp, and HideMenu clears that binding. The toggles
 * that act on a point do nothing without crp. The canvas group's alpha doubles as the open or
 * closed state.
 */
#include "track/rp_menu.h"

#include "construction/build_manager.h"
#include "construction/layout_manager.h"
#include "construction/save_reminder.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets.h"
#include "shell/game_manager.h"
#include "toolkit/follow_object.h"
#include "track/rail_point.h"

#include <cmath>

namespace plovik {

eng::Ref<RPMenu> RPMenu::m;

namespace {
eng::Image* ImageOf(const eng::Ref<eng::Button>& b) { return b ? b->GetObject().Get<eng::Image>() : nullptr; }
void Enable(const eng::Ref<eng::Button>& b, bool on) {
  if (b) b->interactable = on;
}
}  // namespace

void RPMenu::OnStart() {
  m = this;
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  if (!rt) rt = GetObject().Get<eng::RectTransform>();
  GetTransform().SetAsLastSibling();
  rotateIMG = ImageOf(rotateButton);
  destroyIMG = ImageOf(destroyButton);
  moveIMG = ImageOf(moveButton);
  bufferIMG = ImageOf(bufferButton);
  camIMG = ImageOf(camButton);
  snapIMG = ImageOf(snapButton);
  // Starts with both parts taken from the menu's size, the same offset that ids 0 and 1 give in
  // SetOffset.
  if (rt) offset_ = rt->sizeDelta;
  if (!fo) fo = GetObject().Get<FollowObject>();
  if (fo) fo->onScreenOffset = offset_;
}

bool RPMenu::Visible() const { return cg && cg->Alpha() > 0.5f; }

// A missing sprite leaves the current picture in place.
void RPMenu::SetSprite(eng::Image* img, const std::shared_ptr<eng::Sprite>& sprite) {
  if (img && sprite) img->sprite = *sprite;
}

void RPMenu::Tick() {
  BuildManager* bm = BuildManager::bm.Get();
  RailPoint* rp = bm ? bm->currentRP.Get() : nullptr;
  bool loading = LayoutManager::lm && LayoutManager::lm->loadingUserData;
  bool play = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play;
  // The layout menu and the save reminder cover the board: the point's menu
  // waits behind neither of them, half hidden and still taking touches.
  bool covered =
      (LayoutManager::lm && LayoutManager::lm->IsShowing()) || (SaveReminder::sr && SaveReminder::sr->IsShowing());
  // A non-null rp implies a build manager, so bm needs no test of its own here.
  if (rp && !rp->startPoint && !bm->building && !bm->automaticBuild && !loading && !play && !covered) {
    ShowMenu(*rp);
  } else {
    HideMenu();
  }
}

void RPMenu::ShowMenu(RailPoint& rp) {
  BuildManager* bm = BuildManager::bm.Get();
  // Tick comes here every frame while the menu may show. Without this return, the pictures set by
  // ToggleRotation and ToggleMovement would fall back to the default one on the next frame.
  if (Visible() && bm && crp.Get() == bm->currentRP.Get()) return;
  crp = &rp;
  if (rp.staticRP) {
    Enable(rotateButton, false);
    Enable(moveButton, false);
    Enable(bufferButton, false);
    Enable(destroyButton, true);
  } else {
    // The same buttons serve every point, so those a static point switched off must be switched on
    // again.
    Enable(rotateButton, true);
    Enable(destroyButton, true);
    Enable(moveButton, true);
    Enable(bufferButton, rp.BufferBuildAvaiable());
  }
  SetSprite(camIMG.Get(), defaultSprite);
  SetSprite(bufferIMG.Get(), defaultSprite);
  SetSprite(moveIMG.Get(), defaultSprite);
  SetSprite(rotateIMG.Get(), defaultSprite);
  if (rp.bufferStop) SetSprite(bufferIMG.Get(), selectedSprite);
  if (rp.isCamPoint) SetSprite(camIMG.Get(), selectedSprite);
  SetSprite(snapIMG.Get(), bm && bm->snapping ? selectedSprite : warningSprite);
  if (fo) fo->SetUpFollow(eng::Ref<eng::Object>(&rp.GetObject()), true, false, false, false);
  if (cg) {
    cg->blocksRaycasts = true;
    cg->interactable = true;
    cg->SetAlpha(1);
  }
}

void RPMenu::HideMenu() {
  // Visible() is true only when there is a canvas group, so cg is used below without a test.
  if (!Visible()) return;
  crp = nullptr;
  if (fo) fo->SetUpFollow({}, false, false, false, false);
  cg->blocksRaycasts = false;
  cg->interactable = false;
  cg->SetAlpha(0);
}

void RPMenu::ToggleRotation() {
  if (!crp) return;
  crp->ToggleRotationMode();
  // The flag is read after the call, so the picture shows the mode the point really ended up in.
  // The move picture is reset only when rotation is on.
  SetSprite(rotateIMG.Get(), crp->rotate ? selectedSprite : defaultSprite);
  if (crp->rotate) SetSprite(moveIMG.Get(), defaultSprite);
}

void RPMenu::ToggleMovement() {
  if (!crp) return;
  crp->ToggleMovementMode();
  SetSprite(moveIMG.Get(), crp->move ? selectedSprite : defaultSprite);
  if (crp->move) SetSprite(rotateIMG.Get(), defaultSprite);
}

// Availability is asked only while no stop is set; a point that already has one goes straight to
// BuildBuffer.
void RPMenu::ToggleBuffer() {
  if (!crp) return;
  // The menu may have opened before the point's track changed: ask again.
  if (!crp->bufferStop && !crp->BufferBuildAvaiable()) return;
  crp->BuildBuffer();
  SetSprite(bufferIMG.Get(), crp->bufferStop ? selectedSprite : defaultSprite);
}

void RPMenu::ToggleDestroy() {
  if (crp) crp->RemoveRailPoint();
}

void RPMenu::ToggleCamPoint() {
  if (!crp) return;
  crp->isCamPoint = !crp->isCamPoint;
  SetSprite(camIMG.Get(), crp->isCamPoint ? selectedSprite : defaultSprite);
}

void RPMenu::ToggleSnapping() {
  BuildManager* bm = BuildManager::bm.Get();
  if (!bm) return;
  bm->snapping = !bm->snapping;
  SetSprite(snapIMG.Get(), bm->snapping ? selectedSprite : warningSprite);
}

// Changes one axis and keeps the other: with a 200 by 80 menu at (200, 80), id 3 gives (-200, 80),
// and id 2 after that gives (-200, -80).
void RPMenu::SetOffset(int id) {
  glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(0.0f);
  switch (id) {
    case 0:
      offset_.y = size.y;
      break;
    case 1:
      offset_.x = size.x;
      break;
    case 2:
      offset_.y = -size.y;
      break;
    default:
      offset_.x = -size.x;
      break;
  }
  if (fo) fo->onScreenOffset = offset_;
}

// Takes the lengths from the current size and only the signs from the old offset, so the menu
// keeps its side: a size of 300 by 120 turns (-200, 80) into (-300, 120).
void RPMenu::ApplyZooming(float /*fact*/) {
  glm::vec2 size = rt ? rt->sizeDelta : glm::vec2(0.0f);
  offset_.x = std::copysign(size.x, offset_.x);
  offset_.y = std::copysign(size.y, offset_.y);
}

}  // namespace plovik
