#include "track/segment_panel.h"

#include "construction/build_manager.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/spline/spline_component.h"
#include "engine/ui/canvas.h"
#include "shell/game_manager.h"
#include "toolkit/follow_object.h"
#include "track/rail_segment.h"

namespace plovik {

eng::Ref<SegmentPanel> SegmentPanel::sp;

namespace {
constexpr float kJustClosedSeconds = 0.25f;
}

void SegmentPanel::OnCreate() {
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  sp = this;
  foo = &GetWorld().Create("SegmentPanelAnchor");
}

void SegmentPanel::Show(RailSegment& s) {
  if (foo && s.meshSpline) foo->GetTransform().SetPosition(s.meshSpline->GetSpline().PositionAt(0.5f));
  if (foo) Open(*foo);
}

void SegmentPanel::Open(eng::Object& target) {
  target_ = &target;
  if (!fo) fo = GetObject().Get<FollowObject>();
  if (fo) {
    fo->SetUpFollow(eng::Ref<eng::Object>(&target), false, false, false, false);
    fo->onScreenOffset = {80, 0};
  }
  if (!cg) return;
  cg->SetAlpha(1);
  cg->interactable = true;
  cg->blocksRaycasts = true;
}

void SegmentPanel::Hide() {
  if (!cg || !cg->interactable) return;
  target_ = nullptr;
  if (fo) fo->SetUpFollow({}, false, false, false, false);
  cg->SetAlpha(0);
  cg->interactable = false;
  cg->blocksRaycasts = false;
  justClosedDelay = 0;
  panelJustClosed = true;
}

void SegmentPanel::Remove() {
  if (BuildManager::bm && BuildManager::bm->currentSegment) BuildManager::bm->currentSegment->RemoveSegment();
}

void SegmentPanel::Tick() {
  BuildManager* bm = BuildManager::bm.Get();
  bool build = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::build;
  if (!bm || !bm->currentSegment || !build) {
    Hide();
  } else if ((fo ? !fo->attach : !target_) && foo) {
    target_ = foo;
    if (fo) fo->SetUpFollow(foo, false, false, false, false);
  }
  if (panelJustClosed) {
    justClosedDelay += eng::Clock::Get().DeltaTime();
    if (justClosedDelay > kJustClosedSeconds) panelJustClosed = false;
  }
}

}  // namespace plovik
