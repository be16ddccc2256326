/*
 * Moves a bar between -bonusEdge and bonusEdge according to how well the trains flow, and trades
 * each end for a star and money. Tick sums the trains' effect, moves and draws the position, then
 * lets Edge pay out or charge and return the bar to the middle. Edge also arms the label and the
 * star animation, which HoldLabel and AnimateStars finish over later frames. Outside play, or once
 * the game is won or lost, Freeze shows a neutral bar instead.
 */
#include "shell/speed_rater.h"

#include "dispatch/game_cam.h"
#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/money_panel.h"
#include "shell/prefs.h"
#include "shell/star_rating.h"
#include "toolkit/boom_box.h"
#include "toolkit/tween_transp.h"
#include "trains/loco.h"
#include "trains/train_manager.h"
#include "trains/train_weaver.h"

#include <algorithm>
#include <cmath>

namespace plovik {

eng::Ref<SpeedRater> SpeedRater::sr;

namespace {
/// The reset position as a share of the edge.
constexpr float kResetShare = -0.9f;
/// Seconds of ramp after a reset, on top of the scene number.
constexpr float kRampBase = 20;
/// Share of the edge beyond which the fill blinks.
constexpr float kBlinkShare = 0.8f;
constexpr float kBlinkPeriod = 0.5f;
/// Distance from an end that counts as reaching it.
constexpr float kEdgeMargin = 0.1f;
/// Label alpha above which the bar stands still.
constexpr float kLabelStill = 0.1f;
constexpr float kLabelFadeIn = 0.5f;
constexpr float kLabelHold = 2.5f;
constexpr float kLabelFadeOut = 1;
constexpr float kLabelDone = 3;
constexpr float kStarAnimDelay = 0.3f;
constexpr float kGainSoundDelay = 0.3f;
constexpr glm::vec4 kGreen{0, 1, 0, 1};
constexpr glm::vec4 kRed{1, 0, 0, 1};

void SetFill(const eng::Ref<eng::Image>& img, float v) {
  if (img) img->SetFillAmount(v);
}

// Ignores an index outside the list, so callers may pass one worked out from the star count.
void Trigger(const std::vector<eng::Ref<eng::Animator>>& anims, int i, const char* name) {
  if (i < 0 || i >= static_cast<int>(anims.size()) || !anims[i]) return;
  anims[i]->SetTrigger(name);
}

int StarCount() { return StarRating::sr ? StarRating::sr->starRating : 0; }
}  // namespace

void SpeedRater::OnCreate() { sr = this; }

void SpeedRater::ResetRating() {
  // With an edge of 10 the bar restarts at -9, close to losing a star but short of the 9.9 that
  // Edge tests for.
  currentBonusPosition = kResetShare * bonusEdge;
  // Starts the ramp in Tick again, so spawned trains have little effect at first.
  startMultiplyer = 0;
  // A star animation armed before the reset would read the cleared count.
  animStars = false;
  if (StarRating::sr) StarRating::sr->ReSet();
  for (const auto& a : starAnims)
    if (a) a->SetTrigger("reset");
}

// Takes no star itself: the next Tick in play finds the bar at the negative end and Edge does the
// rest. With no stars left, Edge charges nothing.
void SpeedRater::RemoveStar() {
  currentBonusPosition = -bonusEdge;
  // The next frame must reach the edge: traffic would otherwise lift the bar
  // past the margin before the test.
  skipFlow_ = true;
}

float SpeedRater::CalcDir(float dt) const {
  if (tp && tp->cg && tp->cg->Alpha() > kLabelStill) return 0;
  if (!TrainManager::tm) return 0;
  float dir = 0;
  const float gain = dt * bonusMultiplyerPos * startMultiplyer;
  const float loss = dt * bonusMultiplyerNeg * startMultiplyer;
  for (const auto& ref : TrainManager::tm->trainWeavers) {
    const TrainWeaver* w = ref.Get();
    if (!w) continue;
    if (!w->spawned) {
      // A train still waiting to spawn costs the full rate without the ramp; a high-priority one
      // costs nothing.
      if (!w->highPriority) dir -= dt * bonusMultiplyerNeg;
      continue;
    }
    const Loco* l = w->l.Get();
    if (!l) continue;
    // Boarding counts as moving, so a stop at a platform is not punished.
    if (l->currentSpeed > 0 || l->drivingState == Loco::DrivingState::Boarding)
      dir += gain;
    else
      dir -= loss;
  }
  return dir;
}

void SpeedRater::Freeze() {
  if (tp && tp->cg && tp->cg->Alpha() > 0) {
    // Stopped before the alpha is cleared, since a running tween would go on changing it.
    if (tp->playing) tp->Stop(false);
    tp->cg->SetAlpha(0);
    tp->cg->interactable = false;
    tp->cg->blocksRaycasts = false;
  }
  SetFill(negFill, 0.5f);
  SetFill(posFill, 0.5f);
}

// Draws a steady fill on the side where no star can be gained or lost. True tells Tick to leave
// out Draw, which would make the bar blink near the end.
bool SpeedRater::BlockBlink() {
  const int count = StarCount();
  if (count == 3 && currentBonusPosition > 0) {
    SetFill(posFill, currentBonusPosition / bonusEdge);
    SetFill(negFill, 0);
    return true;
  }
  if (count == 0 && currentBonusPosition < 0) {
    SetFill(negFill, -currentBonusPosition / bonusEdge);
    SetFill(posFill, 0);
    return true;
  }
  return false;
}

void SpeedRater::ExternalVisUpdate() { Draw(eng::Clock::Get().DeltaTime()); }

void SpeedRater::Draw(float dt) {
  const bool positive = currentBonusPosition > 0;
  const float share = std::fabs(currentBonusPosition) / bonusEdge;
  const eng::Ref<eng::Image>& shown = positive ? posFill : negFill;
  SetFill(positive ? negFill : posFill, 0);
  SetFill(shown, share);
  // With an edge of 10, blinking begins beyond 8; below that the fill is steady and the blink
  // timer rests.
  if (share <= kBlinkShare) return;
  blinkDelay += dt;
  if (blinkDelay > kBlinkPeriod) {
    blink = !blink;
    blinkDelay = 0;
  }
  if (!blink) SetFill(shown, 0);
}

// True means the bar is at an end where the star count cannot change, and Tick then stops for this
// frame. False covers both a bar short of the end and a star just traded.
bool SpeedRater::Edge() {
  if (std::fabs(currentBonusPosition) < bonusEdge - kEdgeMargin) return false;
  const bool positive = currentBonusPosition > 0;
  const int count = StarCount();
  if ((count == 3 && positive) || (count == 0 && !positive)) return true;
  if (message) message->GetObject().SetActive(true);
  if (!animStars) {
    animStartDelay = 0;
    animStars = true;
  }
  // Taken before AddRating, so AnimateStars can tell a gain from a loss.
  prevRating = count;
  const std::string amount = eng::FormatNumber(bonusMoney, DeviceCulture(), "0,0") + "$";
  if (positive) {
    if (Accounting::acc) Accounting::acc->AddBonus(static_cast<float>(bonusMoney));
    if (message) {
      message->color = kGreen;
      message->text = amount;
    }
    if (StarRating::sr) {
      StarRating::sr->AddRating(1);
      const bool endless = GameManager::gm && GameManager::gm->endless;
      const bool pastGoal = Accounting::acc && MoneyPanel::mp &&
                            Accounting::acc->currentMoney > static_cast<float>(MoneyPanel::mp->starMoney);
      // A gained star is saved only in endless mode or with money above the star goal.
      if (endless || pastGoal) StarRating::sr->SaveRating();
    }
    animDir = 1;
  } else {
    if (Accounting::acc) Accounting::acc->AddBonus(static_cast<float>(-bonusMoney));
    if (message) {
      message->color = kRed;
      message->text = "-" + amount;
    }
    if (StarRating::sr) StarRating::sr->AddRating(-1);
    animDir = -1;
  }
  if (tp) tp->Play(0, 1, kLabelFadeIn, false, true);
  // Back to the middle, or the next frame would trade another star for the same arrival.
  currentBonusPosition = 0;
  messageShowDelay = 0;
  return false;
}

void SpeedRater::HoldLabel() {
  // The hold time starts only when the fade-in has finished; it lasts 2.5 seconds, followed by a
  // fade of 1 second.
  if (!tp || !tp->cg || tp->cg->Alpha() <= 0.5f || tp->playing) return;
  messageShowDelay += eng::Clock::Get().SmoothDeltaTime();
  if (messageShowDelay <= kLabelHold) return;
  tp->Play(tp->cg->Alpha(), 0, kLabelFadeOut, false, false);
  messageShowDelay = kLabelDone;
  currentBonusPosition = 0;
}

void SpeedRater::AnimateStars(float dt) {
  if (!animStars) return;
  animStartDelay += dt;
  if (animStartDelay <= kStarAnimDelay) return;
  animStars = false;
  const int count = StarCount();
  if (count == prevRating) return;
  if (count < prevRating) {
    // Falling from 3 to 2 hides index 2, the star just lost, and replays 0 and 1.
    Trigger(starAnims, count, "hide");
    for (int i = 0; i < count; ++i) Trigger(starAnims, i, "reshow");
    if (BoomBox::bb) BoomBox::bb->Play(BoomBox::SoundCategory::starLoose);
  } else {
    // Rising from 1 to 2 shows index 1 and replays index 0.
    Trigger(starAnims, count - 1, "show");
    for (int i = 0; i < count - 1; ++i) Trigger(starAnims, i, "reshow");
    glm::vec3 at{0.0f};
    if (GameCam::gc) at = GameCam::gc->GetTransform().Position();
    if (BoomBox::bb) BoomBox::bb->Play(BoomBox::SoundCategory::starGain, at, 1.0f, kGainSoundDelay);
  }
}

void SpeedRater::Tick() {
  const GameManager* gm = GameManager::gm.Get();
  if (!gm || gm->gameMode != GameManager::GameMode::play || gm->lost || gm->won) {
    Freeze();
    return;
  }
  const float dt = eng::Clock::Get().DeltaTime();
  prevValue = currentBonusPosition;
  if (startMultiplyer < 1) {
    // A negative value means not read yet. In scene 5 the ramp takes 5 + 20 = 25 seconds to reach
    // 1.
    if (addLevelDelay < 0) addLevelDelay = static_cast<float>(GetWorld().ActiveSceneIndex());
    startMultiplyer += dt / (addLevelDelay + kRampBase);
  }
  float dir = skipFlow_ ? 0 : CalcDir(dt);
  skipFlow_ = false;
  const bool drawn = BlockBlink();
  // Limits one frame's move, so a long frame or many trains cannot throw the bar across.
  dir = std::clamp(dir, -kMaxStep, kMaxStep);
  currentBonusPosition = std::clamp(currentBonusPosition + dir, -bonusEdge, bonusEdge);
  if (!drawn && currentBonusPosition != prevValue && !animStars) Draw(dt);
  // Must follow the move, so that an end reached in this frame is settled in the same frame.
  if (Edge()) return;
  HoldLabel();
  AnimateStars(dt);
}

}  // namespace plovik
