/*
 * Has the player turn the rail point nearest startArea to a heading near 0 degrees. Activate finds
 * the point and stores its first heading; Tick then keeps it selected, matches the hint to its
 * mode and checks the heading. Without a point the step completes, as there is nothing to turn.
 */
#include "tutorial/twc_rot.h"

#include "construction/build_manager.h"
#include "engine/input/input.h"
#include "engine/ui/widgets.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/rp_connector.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_show_path_ui.h"
#include "tutorial/t_ui.h"

#include <cmath>

namespace plovik {

namespace {

constexpr float kVectorEpsilon = 0.00001f;

/// The far end of the first segment on end i of the point.
eng::Object* FarEnd(RailPoint& rp, std::size_t i) {
  if (i >= rp.connectors.size() || !rp.connectors[i]) return nullptr;
  RPConnector& c = *rp.connectors[i];
  if (c.railSegments.empty() || !c.railSegments[0]) return nullptr;
  RPConnector* other = c.railSegments[0]->OtherConnector(&c);
  return other ? &other->GetObject() : nullptr;
}

void SetIllegal(RailPoint& rp, bool illegal) {
  for (auto& c : rp.connectors)
    if (c)
      for (auto& s : c->railSegments)
        if (s) s->setIllegal = illegal;
}

bool Touching() {
  const eng::Input* in = eng::Input::Current();
  return in && (in->TouchCount() > 0 || in->MouseButton());
}

}  // namespace

float TWC_Rot::Heading(const RailPoint& rp) {
  glm::vec3 f = rp.GetTransform().Forward();
  // Measured from +Z towards +X: forward (1, 0, 0) gives 90, and (-1, 0, 0) gives -90, which
  // becomes 270.
  float h = glm::degrees(std::atan2(f.x, f.z));
  if (h < 0) h += 360;
  // A tiny negative angle plus 360 can round to exactly 360 in float; this turns it into 0 and
  // keeps the result below 360.
  return h >= 360 ? h - 360 : h;
}

void TWC_Rot::OnCreate() { ShownWhileActive({startArea, highlight}); }

void TWC_Rot::Activate() {
  if (!StartActivation()) return;
  if (rotButton) rotButton->interactable = true;
  if (startArea) {
    CamMoveTo(startArea->GetTransform().Position());
    rp = NearestRailPoint(startArea->GetTransform().Position());
  }
  if (!rp) {
    complete = true;  // nothing left to turn
    return;
  }
  initRot = Heading(*rp);
}

void TWC_Rot::Tick() {
  if (!active || GamePaused()) return;
  if (!rp) {
    complete = true;
    return;
  }
  BuildManager* bm = BuildManager::bm.Get();
  if (!bm) return;
  // Selecting another point, or none, is undone here, and the hints wait for a later frame.
  if (bm->currentRP != rp.Get()) {
    bm->ToggleRailPointSelection(rp.Get());
  } else {
    UpdateHints_(*rp);
  }
  if (RailPoint* sel = bm->currentRP.Get()) CheckHeading_(*sel);
}

void TWC_Rot::UpdateHints_(RailPoint& sel) {
  // animState remembers the hint on show, so a hint is started only when rotate changes and not in
  // every frame.
  if (sel.rotate && animState != 1) {
    TapHint(actualRotButton);
    if (T_ShowPath_UI::sp) T_ShowPath_UI::sp->Play(FarEnd(sel, 0), FarEnd(sel, 1), false);
    animState = 1;
  } else if (!sel.rotate && animState != 0) {
    TapHint(rotButton);
    if (T_ShowPath_UI::sp) T_ShowPath_UI::sp->Stop();
    animState = 0;
  }
}

void TWC_Rot::CheckHeading_(RailPoint& sel) {
  float h = Heading(*rp);
  // The accepted band wraps around 0: headings 3 and 357 pass, 5 and 355 do not.
  if (h < kTolerance || h > 360 - kTolerance) {
    SetIllegal(sel, false);
    bool released = glm::distance(rp->startDirection, rp->GetTransform().Forward()) < kVectorEpsilon;
    // A point that already lay near 0 must still be moved, hence the comparison with initRot.
    // Completion also waits until no touch or mouse button is held.
    complete = std::abs(h - initRot) >= kVectorEpsilon && released && !Touching();
  } else {
    SetIllegal(sel, true);
    complete = false;
  }
}

bool TWC_Rot::Complete() { return complete; }

void TWC_Rot::Deactivate() {
  EndActivation();
  if (rp) rp->DeSelect();
  if (rotButton) rotButton->interactable = false;
  if (T_UI::tui) T_UI::tui->HideAll();
}

}  // namespace plovik
