/*
 * Waits a moment, has the layout manager load the built-in layout and completes when the loading
 * flag drops. A sign blinks meanwhile, and building is unblocked only from the load until
 * deactivation.
 */
#include "tutorial/twc_auto_complete_build.h"

#include "construction/layout_manager.h"
#include "engine/core/clock.h"
#include "engine/ui/graphic.h"

namespace plovik {

namespace {
/// The built-in layout's entry in the layout store.
constexpr int kBuiltInLayout = -99;
}  // namespace

void TWC_AutoCompleteBuild::OnCreate() {}

void TWC_AutoCompleteBuild::Activate() {
  if (active) return;
  active = true;
  Explanation(0);
  DeselectRP();
  PlayAreaOverview();
}

void TWC_AutoCompleteBuild::Tick() {
  if (!active || GamePaused()) return;
  float dt = eng::Clock::Get().SmoothDeltaTime();
  if (!init) {
    delay += dt;
    // Without a layout manager init stays false, so this is tried again on later ticks.
    if (delay > kStartDelay && LayoutManager::lm) {
      init = true;
      SetBlockBuild(false);
      LayoutManager::lm->GetObject().SetActive(true);
      LayoutManager::lm->currentID = kBuiltInLayout;
      LayoutManager::lm->Load();
    }
  } else if (LayoutManager::lm && !LayoutManager::lm->loadingUserData) {
    complete = true;
  }
  blink += dt;
  // Each half period flips the sign, so one full on and off cycle takes about a second.
  if (blink > kBlinkPeriod) {
    blink = 0;
    if (fastForward) fastForward->GetObject().SetActive(!fastForward->GetObject().ActiveSelf());
  }
}

bool TWC_AutoCompleteBuild::Complete() { return complete; }

void TWC_AutoCompleteBuild::Deactivate() {
  if (!active) return;
  active = false;
  SetBlockBuild(true);
  if (fastForward) fastForward->GetObject().SetActive(false);
}

}  // namespace plovik
