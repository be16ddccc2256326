/*
 * Runs the host's screen through the introduction, the win or loss display and its navigation, as
 * small steps called from Tick. The steps talk to each other through flags: startDone ends the
 * introduction, animFired marks an open end screen, and showStarAnim and showWinNav start timed
 * sequences. Most timers count unscaled time, because the end screen itself slows the game's time
 * to a stop. Methods such as Retry and NextLevel therefore set the time scale back to 1.
 */
#include "tutorial/gentleman_announcer.h"
#include "ads/ad_manager.h"

#include "dispatch/game_cam.h"
#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "shell/game_manager.h"
#include "shell/idle_manager.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "shell/plus_star_button.h"
#include "shell/star_rating.h"
#include "toolkit/boom_box.h"
#include "toolkit/cg_menu.h"
#include "trains/coach.h"
#include "trains/loco.h"
#include "trains/train_manager.h"
#include "tutorial/cv_comic.h"
#include "tutorial/the_gent.h"
#include "tutorial/tutorial_manager.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

namespace plovik {

eng::Ref<GentlemanAnnouncer> GentlemanAnnouncer::ge;

namespace {
/// Stars a level can give.
constexpr int kMaxStars = 3;

using GM = GameManager::GameMode;
using LT = GameManager::LostTrigger;

bool InTutorial() { return static_cast<bool>(TutorialManager::tm); }
/// The level's stars so far, as the award shows them.
int StarCount() { return StarRating::sr ? std::clamp(StarRating::sr->starRating, 0, kMaxStars) : 0; }

void SetActive(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

void SetButtonVisible(const eng::Ref<eng::Button>& b, bool on) {
  if (b) b->GetObject().SetActive(on);
}

glm::vec3 HostVoicePosition() {
  if (GameCam::gc) return GameCam::gc->GetTransform().Position();
  const eng::Camera* cam = eng::Camera::Main();
  return cam ? cam->GetTransform().Position() : glm::vec3(0.0f);
}

TheGent* Gent() { return TheGent::g.Get(); }

}  // namespace

eng::CanvasGroup* GentlemanAnnouncer::Group_() const { return cg.Get(); }

void GentlemanAnnouncer::OnCreate() {
  ge = this;
  cg = GetObject().Get<eng::CanvasGroup>();
  if (!cg) return;
  // Opaque and blocking input from the start, so the introduction covers the level.
  cg->SetAlpha(1);
  cg->blocksRaycasts = true;
  cg->interactable = true;
}

void GentlemanAnnouncer::Tick() {
  const float dt = eng::Clock::Get().UnscaledDeltaTime();
  if (InTutorial())
    TutorialTick_(dt);
  else
    LevelTick_(dt);
  WinNavStep_(dt);
  Background_(dt);
}

void GentlemanAnnouncer::LevelTick_(float dt) {
  IntroStep_();
  EndStep_(dt);
  ContentSwitch_();
  StarStep_(dt);
  TubeStep_(dt);
}

void GentlemanAnnouncer::TutorialTick_(float dt) {
  eng::CanvasGroup* g = Group_();
  TheGent* gent = Gent();
  if (g) {
    // The group follows the host: fading by dt takes one second in either direction, and input is
    // let through as soon as the fade-out begins.
    if (gent && (gent->visible || gent->appearing)) {
      g->SetAlpha(g->Alpha() + dt);
      g->blocksRaycasts = true;
      g->interactable = true;
    } else if (g->Alpha() > 0) {
      g->SetAlpha(g->Alpha() - dt);
      g->blocksRaycasts = false;
      if (g->Alpha() <= 0) g->interactable = false;
    }
  }
  StarStep_(dt);
  SetActive(start, false);
  // Tutorials have no introduction, so SkipAnim finds it already done.
  startDone = true;
}

void GentlemanAnnouncer::IntroStep_() {
  const LoadingScreen* ls = LoadingScreen::ls.Get();
  if (startDone || (ls && (ls->loading || ls->endLoad))) return;
  TheGent* gent = Gent();
  if (!showGent) {
    if (gent) gent->Appear();
    showGent = true;
    SetButtonVisible(exitB, true);
    if (skip) skip->Show(2);
    return;
  }
  if (gent && gent->visible && !breathingStarted) {
    breathingStarted = true;
    // Number 0 selects no strip, so this only clears whatever was showing.
    ShowAnimation(0);
  }
}

void GentlemanAnnouncer::EndStep_(float dt) {
  GameManager* gm = GameManager::gm.Get();
  if (!gm) return;
  // An end screen left open when the game pauses is wound down first: the host leaves, and the
  // reset waits until it is no longer visible.
  if (!startDone || gm->gameMode == GM::pause) {
    if (!animFired) return;
    TheGent* gent = Gent();
    if (gent && gent->visible && !gent->disappearing) gent->Disappear();
    if (!gent || !gent->visible) ResetGent();
    return;
  }
  if (gm->won) {
    showDelay += dt;
    if (showDelay > kWinOpen && !animFired) OpenWin_();
  } else if (gm->lost) {
    if (gm->lostTrigger != LT::crash) {
      // A loss other than a crash has no wreck to wait for, so the delay jumps to 6 at once.
      showDelay = 6;
    } else {
      // The delay also grows on its own, so a wreck that never settles cannot hold the screen back
      // for good.
      showDelay += dt;
      if (CrashSettled_()) showDelay = 6;
    }
    if (showDelay > kLossOpen && !animFired) OpenLoss_();
  } else if (eng::CanvasGroup* g = Group_(); g) {
    if (g->Alpha() > 0) g->SetAlpha(g->Alpha() - dt);
    g->blocksRaycasts = false;
    g->interactable = false;
    crashStaticDelay = 0;
  }
  if (!animFired) return;
  eng::Clock& clock = eng::Clock::Get();
  // Subtracting real time brings the game from full speed to a standstill in about one second.
  if (clock.TimeScale() > 0) clock.SetTimeScale(std::clamp(clock.TimeScale() - dt, 0.0f, 1.0f));
  if (eng::CanvasGroup* g = Group_(); g && g->Alpha() < 1) {
    g->SetAlpha(g->Alpha() + dt);
    g->blocksRaycasts = true;
    g->interactable = true;
  }
}

// True once no crashed train has moved for longer than kCrashStill; a single frame with movement
// restarts the count. The squared speed is compared with 1, so (0.6, 0, 0.6) gives 0.72 and counts
// as still, while (0.9, 0, 0.9) gives 1.62 and does not.
bool GentlemanAnnouncer::CrashSettled_() {
  bool moving = false;
  if (TrainManager* tm = TrainManager::tm.Get()) {
    for (const auto& l : tm->locos) {
      if (!l || !l->crashed || !l->c || !l->c->rb) continue;
      const glm::vec3 v = l->c->rb->Velocity();
      if (glm::dot(v, v) > 1) {
        moving = true;
        break;
      }
    }
  }
  if (moving) {
    crashStaticDelay = 0;
    return false;
  }
  crashStaticDelay += eng::Clock::Get().SmoothDeltaTime();
  return crashStaticDelay > kCrashStill;
}

void GentlemanAnnouncer::OpenWin_() {
  ShowAnimation(4);
  SetChildren_(true);
  if (TheGent* gent = Gent()) gent->Appear();
  // Starts the timer in WinNavStep_, which shows the menu later; the navigation object itself is
  // switched on now.
  showWinNav = true;
  SetActive(winNav, true);
  animFired = true;
  // The money highscore check belongs here once the tracker is in.
}

void GentlemanAnnouncer::OpenLoss_() {
  GameManager* gm = GameManager::gm.Get();
  if (puB) puB->interactable = true;
  // An endless-mode end is a success when the run matched the level's best;
  // that needs the highscore tracker, which is not in this build yet.
  switch (gm ? gm->lostTrigger : LT::crash) {
    case LT::bancrupt:
      ShowAnimation(2);
      break;
    case LT::collapse:
      ShowAnimation(3);
      break;
    default:
      ShowAnimation(1);
      break;
  }
  SetActive(looseNav, true);
  if (gentM) gentM->Show();
  SetChildren_(true);
  if (TheGent* gent = Gent()) gent->Appear();
  animFired = true;
}

void GentlemanAnnouncer::ContentSwitch_() {
  eng::CanvasGroup* g = Group_();
  if (!g || childGOs.empty() || !childGOs.front()) return;
  // The first child stands for the whole list, so the list is touched only when the group turns
  // fully transparent or stops being so.
  const bool firstOn = childGOs.front()->ActiveSelf();
  if (g->Alpha() == 0 && firstOn) SetChildren_(false);
  if (g->Alpha() != 0 && !firstOn) SetChildren_(true);
}

// Gives one star per kStarStep. With two stars, steps 0 and 1 trigger a star each, and step 2 ends
// the award by parking the timer at -99 and offering the plus-star button; with none, step 0
// starts the strip and ends the award at once.
void GentlemanAnnouncer::StarStep_(float dt) {
  if (!showStarAnim) return;
  // Until the first step the strip is kept blank and paused, every frame.
  if (currentStarID < 0 && win) win->HideAll();
  starAnimDelay += dt;
  if (starAnimDelay <= kStarStep) return;
  starAnimDelay = 0;
  ++currentStarID;
  if (currentStarID == 0 && win) win->Play(false);
  const int stars = StarCount();
  if (currentStarID < stars) TriggerStar_(currentStarID);
  if (currentStarID == stars) {
    starAnimDelay = -99;
    if (stars < kMaxStars && PlusStarButton::psb) PlusStarButton::psb->Show();
  }
}

void GentlemanAnnouncer::TriggerStar_(int i) {
  if (i >= 0 && i < static_cast<int>(starAnims.size()) && starAnims[static_cast<std::size_t>(i)])
    starAnims[static_cast<std::size_t>(i)]->SetTrigger("show");
  if (BoomBox::bb) BoomBox::bb->Play(BoomBox::SoundCategory::starGain, HostVoicePosition(), 1.0f, kStarSoundDelay);
}

// IgnoreByTube greys the button out; this makes it usable again after kTubeReactivate, as long as
// the game is still lost.
void GentlemanAnnouncer::TubeStep_(float dt) {
  GameManager* gm = GameManager::gm.Get();
  if (!gm || !gm->lost || !tube || tube->interactable) return;
  puReActiveDelay += dt;
  if (puReActiveDelay <= kTubeReactivate) return;
  tube->interactable = true;
  puReActiveDelay = 0;
}

void GentlemanAnnouncer::WinNavStep_(float dt) {
  if (!showWinNav) return;
  winNavDelay += dt;
  if (winNavDelay <= kWinNavDelay) return;
  showWinNav = false;
  if (gentM) gentM->Show();
}

void GentlemanAnnouncer::Background_(float dt) {
  eng::CanvasGroup* g = Group_();
  if (!g || !g->interactable) return;
  const auto turn = [dt](const eng::Ref<eng::Image>& img, float degrees) {
    if (!img) return;
    eng::Transform& t = img->GetTransform();
    t.SetLocalRotation(t.LocalRotation() * glm::angleAxis(glm::radians(degrees * dt), glm::vec3(0, 0, 1)));
  };
  turn(bg1, kBg1Turn);
  turn(bg2, kBg2Turn);
}

void GentlemanAnnouncer::SetChildren_(bool on) {
  for (auto& o : childGOs) SetActive(o, on);
}

// The number picks the strip: 1 crash, 2 bancrupt, 3 collapse, 4 win, and others none. The strips
// are switched off first so that one shows at a time, and the direct ad goes with the losses only.
void GentlemanAnnouncer::ShowAnimation(int id) {
  for (const auto* c : {&crash, &bancrupt, &collapse, &win})
    if (*c) (*c)->GetObject().SetActive(false);
  SetActive(directAd, id >= 1 && id <= 3);
  const eng::Ref<CVComic>* comic = nullptr;
  if (id == 1) comic = &crash;
  if (id == 2) comic = &bancrupt;
  if (id == 3) comic = &collapse;
  if (id == 4) comic = &win;
  if (comic && *comic) (*comic)->GetObject().SetActive(true);
  if (id != 4) return;
  showStarAnim = true;
  // The negative start puts 2.5 s in front of the first star step.
  starAnimDelay = -2.5f;
  currentStarID = -1;
}

void GentlemanAnnouncer::FinishStart() {
  startDone = true;
  SetActive(start, false);
  if (TheGent* gent = Gent()) gent->Disappear();
  if (IdleManager::im) IdleManager::im->StartLoading();
  SetButtonVisible(exitB, false);
  if (skip) skip->Hide();
}

void GentlemanAnnouncer::SkipAnim() {
  // After the introduction a late press must not send the host away or start loading again.
  if (startDone) return;
  FinishStart();
  if (IdleManager::im) IdleManager::im->SkipAnim();
}

// Leaves the group's fade-out to EndStep_, which lowers the alpha during play while the level is
// neither won nor lost.
void GentlemanAnnouncer::HideGent() {
  startDone = true;
  crashStaticDelay = 0;
  SetActive(start, false);
  animFired = false;
  if (TheGent* gent = Gent()) gent->Disappear();
  if (gentM) gentM->Hide();
  SetButtonVisible(exitB, false);
  showStarAnim = false;
  if (IdleManager::im) IdleManager::im->StartLoading();
  if (skip) skip->Hide();
}

// Hides everything at once, without a fade, and clears the flags and delays so that the next
// ending starts from the beginning.
void GentlemanAnnouncer::ResetGent() {
  if (eng::CanvasGroup* g = Group_()) {
    g->SetAlpha(0);
    g->blocksRaycasts = false;
    g->interactable = false;
  }
  SetChildren_(false);
  SetActive(puNav, false);
  SetActive(start, false);
  SetActive(looseNav, false);
  SetActive(winNav, false);
  if (gentM) gentM->Hide(true);
  crashStaticDelay = 0;
  animFired = false;
  showStarAnim = false;
  currentStarID = -1;
  showDelay = 0;
}

void GentlemanAnnouncer::Reset() {
  ResetGent();
  crashStaticDelay = 0;
  eng::Clock::Get().SetTimeScale(1);
  if (TheGent* gent = Gent()) gent->Disappear();
  showStarAnim = false;
}

void GentlemanAnnouncer::KeepPlaying() {
  ResetGent();
  if (GameManager::gm) {
    GameManager::gm->endless = true;
    // With animFired just cleared, a won flag left set would let EndStep_ open the win screen
    // again.
    GameManager::gm->won = false;
  }
  eng::Clock::Get().SetTimeScale(1);
  if (TheGent* gent = Gent()) gent->Disappear();
}

void GentlemanAnnouncer::ReshowStars() {
  // Sets the timer to the threshold, so the next frame steps on to star 1; with two stars that one
  // shows and the following step ends the award.
  starAnimDelay = kStarStep;
  currentStarID = 0;
  // The award goes on from star 1; after a win without stars the new star is
  // star 0, which would never show.
  if (StarCount() == 1) TriggerStar_(0);
}

void GentlemanAnnouncer::TutorialWin() {
  if (animFired) return;
  if (TheGent* gent = Gent(); gent && gent->GetTransform().Parent()) {
    eng::Transform* parent = gent->GetTransform().Parent();
    parent->SetLocalScale({1, 1, 1});
    if (auto* rect = parent->Owner().Get<eng::RectTransform>()) rect->SetAnchoredPosition({1280, 400});
  }
  ShowAnimation(4);
  SetChildren_(true);
  if (TheGent* gent = Gent()) gent->Appear();
  SetActive(winNav, true);
  // Shows the menu at once, as no delay through showWinNav is armed here.
  if (gentM) gentM->Show();
  animFired = true;
  showStarAnim = true;
}

void GentlemanAnnouncer::PlayHostVoice() {
  GameManager* gm = GameManager::gm.Get();
  if (!BoomBox::bb || !gm) return;
  using C = BoomBox::SoundCategory;
  // Won is tested first, so it takes precedence should both flags be set.
  const C cat = gm->won ? C::gentWin : (gm->lost ? C::gentLoose : C::gentMoney);
  BoomBox::bb->Play(cat, HostVoicePosition());
}

void GentlemanAnnouncer::Retry(bool immediate) {
  if (GameManager* gm = GameManager::gm.Get()) {
    if (immediate)
      gm->ImmediateRetry();
    else
      gm->ToggleGameMode(GM::build);
  }
  ResetGent();
  // EndStep_ may have slowed the clock to zero, and scaled time would stand still after the
  // restart.
  eng::Clock::Get().SetTimeScale(1);
  if (TheGent* gent = Gent()) gent->Disappear();
}

void GentlemanAnnouncer::NextLevel() {
  if (MajorTom::mt) MajorTom::mt->LoadNewLevel(MajorTom::mt->currentSceneID + 1);
  eng::Clock::Get().SetTimeScale(1);
}

void GentlemanAnnouncer::Retire() {
  if (MajorTom::mt) MajorTom::mt->LoadNewLevel(MajorTom::mt->mainMenu);
  eng::Clock::Get().SetTimeScale(1);
}

void GentlemanAnnouncer::Cheat() {
  SetActive(looseNav, false);
  SetActive(puNav, true);
  if (tube) {
    // Offered only while some ad source could pay the revive.
    tube->GetObject().SetActive(AdManager::am && AdManager::am->RewardedInterstitialAvaiable(true));
    tube->interactable = true;
  }
  if (!puCountTxt) return;
  std::string text = MajorTom::mt ? MajorTom::mt->GetText("usePU") : std::string();
  // With a stock of 3 the label ends in a new line reading (3); an empty stock adds nothing.
  if (MajorTom::mt && MajorTom::mt->ignoreLooser > 0) text += "\n(" + std::to_string(MajorTom::mt->ignoreLooser) + ")";
  puCountTxt->text = text;
}

void GentlemanAnnouncer::CancelCheat() {
  SetActive(puNav, false);
  SetActive(looseNav, true);
}

void GentlemanAnnouncer::IgnoreByPU() {
  crashStaticDelay = 0;
  MajorTom* mt = MajorTom::mt.Get();
  if (!mt || mt->ignoreLooser < 1) return;
  --mt->ignoreLooser;
  mt->SavePUs();
  if (GameManager* gm = GameManager::gm.Get()) {
    // An abandoned extra-star ad leaves the block set; a revive paid from the
    // stock must revive, not only clear it.
    gm->blockLost = false;
    gm->IgnoreLoose();
  }
}

void GentlemanAnnouncer::IgnoreByTube() {
  // The revive is the ad's reward.
  if (AdManager::am) AdManager::am->ShowInterstitial(true);
  if (tube) tube->interactable = false;
  puReActiveDelay = 0;
}

}  // namespace plovik
