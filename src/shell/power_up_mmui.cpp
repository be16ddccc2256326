/*
 * Runs a panel that offers either the daily gift or the rating question, with a host figure whose
 * visibility paces both. Each frame Tick picks the gift path while MajorTom's dailyPowerUp is set
 * and the rating path otherwise, and either one raises show once showDelay has run past its limit.
 * The panel's alpha then follows show, and Close, Rate and Cancel only clear that flag and send
 * the host away. The fade-out itself waits until the host is no longer visible.
 */
#include "shell/power_up_mmui.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "toolkit/cg_menu.h"
#include "tutorial/the_gent.h"

#include <algorithm>
#include <cstdint>

#include <glm/gtc/quaternion.hpp>

namespace plovik {

namespace {
constexpr float kLaughSeconds = 1.66f;
constexpr int kLaughs = 3;
/// The rate prompt needs more open board entries than this.
constexpr int kRateMinEntries = 3;
/// A draw from 0 to 99 above this asks.
constexpr int kRateDraw = 75;
/// Ticks of 100 ns between 0001-01-01 and 1970-01-01.
constexpr std::int64_t kEpochTicks = 621355968000000000LL;

void SetActive(const eng::Ref<eng::Object>& o, bool on) {
  if (o) o->SetActive(on);
}

void Turn(const eng::Ref<eng::Image>& img, float degrees) {
  if (!img) return;
  eng::Transform& tf = img->GetTransform();
  tf.SetLocalRotation(tf.LocalRotation() * glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1)));
}
}  // namespace

// May still be null when the scene has no host, so callers test the result.
TheGent* PowerUpMMUI::Gent() { return gent ? gent.Get() : TheGent::g.Get(); }

void PowerUpMMUI::OnCreate() {
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  if (cg) {
    cg->SetAlpha(0);
    cg->interactable = cg->blocksRaycasts = false;
  }
  // Seconds times 10,000,000 give 100 ns ticks, and only the low 32 bits of the sum become the
  // seed.
  const auto seconds = DeviceNow().time_since_epoch().count();
  const std::int64_t ticks = static_cast<std::int64_t>(seconds) * 10000000LL + kEpochTicks;
  eng::Random::Seed(static_cast<std::uint32_t>(ticks & 0xffffffffLL));
  currentPUID = puImgs.empty() ? 0 : eng::Random::Range(0, static_cast<int>(puImgs.size()));
}

// At 9 and -6 degrees per second the layers take 40 and 60 seconds for a full turn, in opposite
// directions.
void PowerUpMMUI::TurnSunbursts(float sdt) {
  Turn(bg1, kBg1Turn * sdt);
  Turn(bg2, kBg2Turn * sdt);
}

void PowerUpMMUI::TickGift(float sdt) {
  if (!initialShow) {
    showDelay += sdt;
    if (showDelay > kShowDelay) {
      show = initialShow = true;
      SetActive(daily, true);
      SetActive(rate, false);
    }
  }
  if (!show) return;
  TurnSunbursts(sdt);
  if (showStatic) return;
  TheGent* g = Gent();
  if (!startAnim) {
    if (g) g->Appear();
    startAnim = true;
  }
  // The text, and with it the right to collect, waits until the host is visible.
  if (!g || !g->visible) return;
  if (textCG) textCG->Show();
  showStatic = true;
  for (int k = 0; k < kLaughs; ++k) g->Laugh(kLaughSeconds);
}

// Sets initialShow before any test, so a refusal also stands and the dice are rolled at most once
// per visit.
void PowerUpMMUI::DecideRating() {
  initialShow = true;
  const MajorTom* mt = MajorTom::mt.Get();
  if (!mt || mt->unlockedLevels <= kRateMinEntries) return;
  // After one question today, another is possible only if the last level was a success.
  if (mt->queriedForRateToday && !mt->lastLevelSuccess) return;
  if (Prefs::Store().GetInt("rated", 0) != 0) return;
  // Draws 76 to 99 ask, which is 24 in 100.
  doShowRating = eng::Random::Range(0, 100) > kRateDraw;
}

void PowerUpMMUI::TickRatePrompt(float sdt) {
  showDelay += sdt;
  if (showDelay <= kShowDelay) return;
  show = true;
  // Marked when the question appears, so leaving it unanswered still counts as asked.
  if (MajorTom::mt) MajorTom::mt->queriedForRateToday = true;
  SetActive(rate, true);
  SetActive(daily, false);
  if (TheGent* g = Gent()) g->Appear();
  doShowRating = false;
}

void PowerUpMMUI::FadeIn(float sdt) {
  if (!cg || cg->Alpha() >= 1) return;
  // Switched on from the first step, because FadeOut works only on an interactable group and could
  // not undo a half-finished fade otherwise.
  cg->interactable = cg->blocksRaycasts = true;
  cg->SetAlpha(cg->Alpha() + sdt);
  // Reached once per fade-in: the test at the top returns as soon as alpha is full.
  if (cg->Alpha() >= 1)
    if (TheGent* g = Gent()) g->Fly();
}

void PowerUpMMUI::FadeOut(float sdt) {
  const TheGent* g = Gent();
  if (!cg || (g && g->visible) || !cg->interactable) return;
  cg->SetAlpha(cg->Alpha() - sdt);
  // Clearing interactable also ends the fade-out, since the next call returns early.
  if (cg->Alpha() == 0) cg->interactable = cg->blocksRaycasts = false;
}

void PowerUpMMUI::Tick() {
  if (LoadingScreen::ls && LoadingScreen::ls->loading) return;
  const float sdt = eng::Clock::Get().SmoothDeltaTime();
  if (MajorTom::mt && MajorTom::mt->dailyPowerUp) {
    const bool wasStatic = showStatic;
    TickGift(sdt);
    if (showStatic != wasStatic) return;  // the host just came in
  } else {
    if (!initialShow) DecideRating();
    if (doShowRating) TickRatePrompt(sdt);
  }
  if (show)
    FadeIn(sdt);
  else
    FadeOut(sdt);
}

void PowerUpMMUI::Close() {
  if (!showStatic) return;
  // Cleared at once, so a second tap while the panel fades gives nothing.
  showStatic = false;
  show = false;
  MajorTom* mt = MajorTom::mt.Get();
  if (mt) {
    // Tick now takes the rating path, but initialShow is already true, so no question follows the
    // gift.
    mt->dailyPowerUp = false;
    ++mt->ignoreLooser;
    mt->SavePUs();
    mt->SaveDate();
  }
  if (TheGent* g = Gent()) g->Disappear();
}

void PowerUpMMUI::Rate(bool positive) {
  if (TheGent* g = Gent()) g->Disappear();
  show = false;
  if (MajorTom::mt) MajorTom::mt->Rate(positive);
}

void PowerUpMMUI::Cancel() {
  if (TheGent* g = Gent()) g->Disappear();
  show = false;
}

}  // namespace plovik
