/*
 * Drives the start panel from Tick: outside idle mode it fades the panel out, and in idle mode it
 * fades it back in and advances the start sequence. StartLoading or SkipAnim sets startAnim, and
 * RunStartSequence then moves animStep from waiting, through loading, to the menu. The layout
 * manager does the loading, and its loadingUserData flag holds back the last step.
 */
#include "shell/idle_manager.h"

#include "construction/build_start_dialog.h"
#include "construction/layout_manager.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/widgets.h"
#include "menus/major_rater.h"
#include "menus/ui_vis_mgr.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "toolkit/cg_menu.h"
#include "tutorial/gentleman_announcer.h"
#include "tutorial/tutorial_manager.h"

namespace plovik {

eng::Ref<IdleManager> IdleManager::im;

namespace {
constexpr float kFadeOutSpeed = 2;
constexpr int kBuiltInLayout = -99;
/// Start of the wait once the load was started without animation.
constexpr float kSkippedDelay = 2;
constexpr float kMenuSpeed = 2;

bool Interactable(const eng::Ref<CGMenu>& m) { return m && m->cg && m->cg->interactable; }

/// The level's layout manager, woken when its object still sleeps.
LayoutManager* Layouts(eng::World& world) {
  if (LayoutManager::lm) return LayoutManager::lm.Get();
  LayoutManager* lm = world.FindComponent<LayoutManager>(true);
  if (lm) lm->GetObject().SetActive(true);
  return lm;
}

// The ID and the animation flag are set before Load, so that they are in place when it starts.
void LoadBuiltInLayout(eng::World& world, bool animated) {
  LayoutManager* lm = Layouts(world);
  if (!lm) return;
  lm->GetObject().SetActive(true);
  lm->currentID = kBuiltInLayout;
  lm->beautifulLoad = animated;
  lm->Load();
}
}  // namespace

void IdleManager::OnCreate() {
  im = this;
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  if (!cg) return;
  cg->interactable = true;
  cg->blocksRaycasts = true;
  cg->SetAlpha(1);
}

void IdleManager::Tick() {
  const bool idle = !GameManager::gm || GameManager::gm->gameMode == GameManager::GameMode::idle;
  if (!idle) {
    FadeOut(eng::Clock::Get().UnscaledDeltaTime());
    return;
  }
  // FadeOut may have switched input off, so the fade-in restores it along with the alpha.
  if (cg && cg->Alpha() < 1) {
    cg->SetAlpha(cg->Alpha() + eng::Clock::Get().DeltaTime());
    cg->interactable = true;
    cg->blocksRaycasts = true;
  }
  if (startAnim) RunStartSequence();
}

void IdleManager::FadeOut(float dt) {
  if (!cg) return;
  if (cg->Alpha() == 0 && cg->interactable) {
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
  // At speed 2 a full panel takes half a second to vanish. The fade runs on unscaled time, so it
  // also finishes while the game's time scale is 0.
  cg->SetAlpha(cg->Alpha() - kFadeOutSpeed * dt);
  if (cg->Alpha() <= 0) GetObject().SetActive(false);
}

// Called each idle frame while startAnim is set. Every early return means "try again next frame",
// so no step may block.
void IdleManager::RunStartSequence() {
  if (animStep == 0) {
    if (!TutorialManager::tm && cgmSkip && !Interactable(cgmSkip)) cgmSkip->Show(1);
    if (LoadingScreen::ls && LoadingScreen::ls->loading) return;
    if (GentlemanAnnouncer::ge && Interactable(GentlemanAnnouncer::ge->gentM)) return;
    // The delay grows only in frames where neither the overlay nor the announcer holds the
    // sequence back, so kLoadDelay is counted from when both are out of the way.
    initDelay += eng::Clock::Get().DeltaTime();
    if (initDelay > kLoadDelay) {
      animStep = 1;
      LoadBuiltInLayout(GetWorld(), true);
    }
    return;
  }
  if (animStep == 1) {
    if (LayoutManager::lm && LayoutManager::lm->loadingUserData) return;
    if (Interactable(cgmPlay)) return;
    ShowMenu();
    animStep = 2;
    SetInteractable();
    startAnim = false;
  }
}

void IdleManager::StartLoading() {
  // Layouts is fetched before the test because LevelHasUserLayouts needs the manager, whose object
  // may still be inactive.
  LayoutManager* lm = Layouts(GetWorld());
  if (!TutorialManager::tm && MajorTom::mt && MajorTom::mt->building && lm && lm->LevelHasUserLayouts()) {
    if (UIVisMgr::uiv) UIVisMgr::uiv->ShowLoadSave();
    lm->ShowMenu(true);
    // Play stays locked while the player picks a saved layout; SetInteractable unlocks it again.
    if (playButton) playButton->interactable = false;
    return;
  }
  startAnim = true;
  // In a tutorial Play is usable at once.
  if (TutorialManager::tm && playButton) playButton->interactable = true;
}

void IdleManager::SkipAnim() {
  // Setting the flag here lets Tick carry on to the menu even if StartLoading took the
  // saved-layout branch and never set it.
  startAnim = true;
  if (cgmSkip) cgmSkip->Hide();
  // Past step 0 the layout load has already been started, so only its animation is cancelled. At
  // step 0 the layout is loaded here without animation, and moving to step 1 keeps
  // RunStartSequence from loading it a second time.
  if (animStep != 0) {
    if (LayoutManager* lm = Layouts(GetWorld())) lm->CancelLoadAnim();
    return;
  }
  LoadBuiltInLayout(GetWorld(), false);
  initDelay = kSkippedDelay;
  animStep = 1;
}

void IdleManager::Show() {
  // While the sequence runs it will open the menu itself, so a call from outside is ignored.
  if (startAnim || Interactable(cgmPlay)) return;
  ShowMenu();
  startAnim = false;
}

void IdleManager::ShowMenu() {
  if (cgmPlay) cgmPlay->Show(kMenuSpeed);
  if (MajorRater* rater = GetObject().GetInChildren<MajorRater>(true)) rater->Show();
  if (cgmSkip) cgmSkip->Hide();
}

void IdleManager::SetInteractable() {
  if (cg) cg->interactable = true;
  if (playButton) playButton->interactable = true;
}

void IdleManager::Play() {
  if (GameManager::gm) GameManager::gm->ToggleGameMode(GameManager::GameMode::play);
}

void IdleManager::Build() {
  // The money is recorded before the mode changes, so the value is the one at the moment of the
  // choice.
  if (Accounting::acc) Accounting::acc->buildEndMoney = Accounting::acc->currentMoney;
  if (GameManager::gm) GameManager::gm->ToggleGameMode(GameManager::GameMode::build);
  if (LayoutManager::lm) LayoutManager::lm->HideMenu(true);
  if (BuildStartDialog::bsd) {
    BuildStartDialog::bsd->GetObject().SetActive(true);
    BuildStartDialog::bsd->Show();
  }
}

}  // namespace plovik
