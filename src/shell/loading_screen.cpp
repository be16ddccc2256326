/*
 * Runs two phases from Tick. PretentLoad starts the cover, which ends by loading the scene
 * MajorTom names, and LevelWasLoaded then switches to the reveal. Both phases share
 * timeSinceStart, the fill images and the canvas alpha, so the pretentLoad and endLoad flags are
 * always switched over together when a phase begins. The loading flag is rebuilt each frame for
 * other classes to poll.
 */
#include "shell/loading_screen.h"

#include "ads/ad_manager.h"
#include "ads/ad_provider.h"
#include "engine/render/camera.h"
#include "toolkit/boom_box.h"
#include "toolkit/igui.h"
#include "toolkit/int_text.h"

#include "engine/audio/audio_system.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/widgets.h"
#include "shell/major_tom.h"

#include <algorithm>

namespace plovik {

eng::Ref<LoadingScreen> LoadingScreen::ls;

namespace {
/// Each fill image starts draining this long after the one before it.
constexpr float kDrainStagger = 1.0f / 6;
// An image drains in about half a second. Index 2 starts after 0.33 s and is empty near 0.83 s.
constexpr float kDrainSpeed = 2;
/// The reveal waits this long after the load before refilling.
constexpr float kRevealDelay = 0.5f;
// At speed 3 an empty image refills in about a third of a second, so neighbours overlap: index 2
// starts at 0.25 s and is full near 0.58 s.
constexpr float kRefillStagger = 0.125f;
constexpr float kRefillSpeed = 3;
constexpr float kFadeOutSpeed = 2;
// The amounts move in frame-sized steps, so the phases test against a small margin instead of
// exactly 0 and 1.
constexpr float kEmpty = 0.01f;
constexpr float kFull = 0.99f;
/// Longest frame counted towards the reveal's delays.
constexpr float kMaxDelayStep = 0.1f;
/// After an interstitial closes the refill waits this long.
constexpr float kAfterAdDelay = 1;
/// The skip button takes taps once the reveal is this old.
constexpr float kSkipUsable = 1;
}  // namespace

void LoadingScreen::OnCreate() {
  // The first instance stays in charge. A later one returns before it subscribes, so its phase
  // flags stay false and its Tick moves nothing.
  if (ls) return;
  ls = this;
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  if (cg) cg->SetAlpha(1);
  endLoad = true;
  // Called by hand because the subscription below is made only now, when the current scene is
  // already active.
  LevelWasLoaded(GetWorld().ActiveSceneIndex());
  GetWorld().SubscribeSceneLoaded(*this, [this](int scene) { LevelWasLoaded(scene); });
}

void LoadingScreen::SetBlocking(bool on) {
  if (!cg) return;
  cg->interactable = on;
  cg->blocksRaycasts = on;
}

// The first image stands for all of them, since SetFillParentsActive switches every parent
// together.
bool LoadingScreen::FirstFillActive() const {
  return !fillings.empty() && fillings[0] && fillings[0]->GetObject().ActiveInHierarchy();
}

void LoadingScreen::SetFillParentsActive(bool active) {
  for (const auto& f : fillings) {
    if (!f) continue;
    if (eng::Object* parent = f->GetObject().Parent()) parent->SetActive(active);
  }
}

void LoadingScreen::PretentLoad() {
  pretentLoad = true;
  // Stops a reveal that is still running; otherwise both steps would change the same alpha and
  // fill amounts in one frame.
  endLoad = false;
  for (const auto& f : fillings) {
    if (!f) continue;
    f->fillOrigin = 1;
    f->SetFillAmount(1);
  }
  timeSinceStart = 0;
  // The main root hides the dyn root with it.
  if (IGUI::igui) IGUI::igui->Hide();
  // Remembered for RevealStep, which also considers the scene being left when it decides about an
  // interstitial.
  prevSceneID = GetWorld().ActiveSceneIndex();
  for (IntText* text : GetObject().GetAllInChildren<IntText>(true)) text->SetTextExternal();
}

void LoadingScreen::LevelWasLoaded(int /*sceneIndex*/) {
  if (GetWorld().ActiveSceneIndex() == kLogoScene) {
    if (FirstFillActive()) SetFillParentsActive(false);
    SetBlocking(false);
    if (cg) cg->SetAlpha(0);
    endLoad = false;
  } else {
    endLoad = true;
    SetBlocking(true);
    // Without this CoverStep would go on running in the new scene and request the load again.
    pretentLoad = false;
    timeSinceStart = startDelay = skipAdDelay = 0;
    if (skipAd) skipAd->interactable = false;
  }
  // CoverStep turned the sound down during its fade, so every load brings it back to full.
  eng::AudioSystem::Get().SetMasterVolume(1);
}

void LoadingScreen::SkipAd() {
  if (AdManager::am && AdManager::am->currentProvider) {
    AdManager::am->currentProvider->Hide();
    // With the provider dropped, WaitForInterstitial returns false on the next frame and the
    // refill is no longer held.
    AdManager::am->currentProvider.Reset();
  }
  raDelay = 2;
}

void LoadingScreen::Tick() {
  const float dt = eng::Clock::Get().UnscaledDeltaTime();
  loading = false;
  if (endLoad) RevealStep(dt);
  if (pretentLoad) CoverStep(dt);
}

void LoadingScreen::CoverStep(float dt) {
  loading = true;
  if (skipAd) skipAd->GetObject().SetActive(false);
  // Each cover clears this, which allows one interstitial check per scene change.
  interstitialCheckDone = false;
  eng::Clock::Get().SetTimeScale(1);
  if (!cg) return;
  if (cg->Alpha() < 1) {
    eng::AudioSystem::Get().SetMasterVolume(1 - cg->Alpha());
    cg->SetAlpha(cg->Alpha() + dt);
    return;
  }
  // Blocking doubles as a once-only marker: the sound plays in the first fully covered frame and
  // not again. A cover that begins while blocking is still on plays no sound.
  if (!cg->interactable) {
    SetBlocking(true);
    if (BoomBox::bb) {
      glm::vec3 at{0.0f};
      if (eng::Camera* cam = eng::Camera::Main()) at = cam->GetTransform().Position();
      BoomBox::bb->Play(BoomBox::SoundCategory::Scribble, at);
    }
  }
  if (!FirstFillActive()) SetFillParentsActive(true);
  timeSinceStart += dt;
  bool empty = true;
  for (std::size_t i = 0; i < fillings.size(); ++i) {
    eng::Image* f = fillings[i].Get();
    if (!f) continue;
    if (timeSinceStart > static_cast<float>(i) * kDrainStagger) f->SetFillAmount(f->FillAmount() - kDrainSpeed * dt);
    // An image whose turn has not come is still full and keeps this false. With no images it stays
    // true, and the scene loads as soon as the fade is done.
    empty = empty && f->FillAmount() <= kEmpty;
  }
  if (empty && MajorTom::mt) GetWorld().LoadScene(MajorTom::mt->levelLoadID);
}

// Returns true while the refill has to wait: as long as the interstitial shows, and until raDelay
// reaches kAfterAdDelay once it has closed.
bool LoadingScreen::WaitForInterstitial(float dt) {
  const AdProvider* shown = AdManager::am ? AdManager::am->currentProvider.Get() : nullptr;
  if (!shown || !shown->isInterstitial()) return false;
  eng::Object* button = skipAd ? &skipAd->GetObject() : nullptr;
  if (shown->isShowing()) {
    raDelay = 0;
    if (button && !button->ActiveSelf()) {
      button->SetActive(true);
    } else if (skipAd && skipAdDelay > kSkipUsable) {
      // The button appears first and accepts taps only after skipAdDelay has passed one second.
      skipAd->interactable = true;
    }
    return true;
  }
  raDelay += dt;
  if (raDelay < kAfterAdDelay) return true;
  if (button && button->ActiveSelf()) button->SetActive(false);
  return false;
}

void LoadingScreen::RevealStep(float dt) {
  eng::Clock::Get().SetTimeScale(1);
  loading = true;
  const MajorTom* mt = MajorTom::mt.Get();
  // The ad needs more than two unlocked levels and a scene beyond the level selection on either
  // side of the change. If levelSelection were 3, entering scene 5 or leaving scene 4 would
  // qualify.
  if (!interstitialCheckDone && mt && mt->unlockedLevels > 2 &&
      (mt->currentSceneID > mt->levelSelection + 1 || prevSceneID > mt->levelSelection)) {
    interstitialCheckDone = true;
    if (AdManager::am && AdManager::am->InterstitialAvaiableForLvlChange()) {
      if (skipAd) skipAd->GetObject().SetActive(true);
      raDelay = 0;
      AdManager::am->ShowInterstitial();
    }
  }
  // The first frame after a load can be very long. Counting 3 s as 0.1 s spreads the reveal delay
  // over several frames instead of using it up in one.
  const float counted = std::clamp(dt, 0.0f, kMaxDelayStep);
  startDelay += counted;
  skipAdDelay += counted;
  if (startDelay <= kRevealDelay) return;
  if (WaitForInterstitial(dt)) return;
  timeSinceStart += dt;
  bool full = true;
  for (std::size_t b = 0; b < fillings.size(); ++b) {
    eng::Image* f = fillings[b].Get();
    if (!f) continue;
    f->fillOrigin = 0;
    if (timeSinceStart <= static_cast<float>(b) * kRefillStagger) continue;
    f->SetFillAmount(f->FillAmount() + kRefillSpeed * dt);
    full = full && f->FillAmount() >= kFull;
  }
  if (!full) return;
  if (FirstFillActive()) SetFillParentsActive(false);
  if (!cg) {
    endLoad = false;
    return;
  }
  if (cg->Alpha() > 0) cg->SetAlpha(cg->Alpha() - kFadeOutSpeed * dt);
  if (cg->Alpha() <= 0) {
    SetBlocking(false);
    endLoad = false;
    // Brings back the interface that PretentLoad hid, once the overlay is fully gone.
    if (IGUI::igui) IGUI::igui->Show();
  }
}

}  // namespace plovik
