/*
 * Watches the running game for milestones and announces them in a timed pop-up, with a picture
 * roulette that ends in a reward. Each tick advances the pop-up and then compares train and
 * statistics figures with thresholds; a threshold that is met goes through Award to Show and is
 * raised. AcvRoulette drives the roulette through CycleImages while the pop-up shows. AcvOverview
 * fades a progress list in and out, and AchievementSender flies a sprite from one point to
 * another. The three main components publish themselves in static references when created, which
 * is how other code reaches them.
 */
#include "shell/achievements.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "menus/ui_vis_mgr.h"
#include "shell/major_tom.h"
#include "shell/statistics.h"
#include "toolkit/tween_pos.h"
#include "trains/loco.h"
#include "trains/train_manager.h"
#include "tutorial/cv_comic.h"

#include <string_view>

namespace plovik {

eng::Ref<Achievements> Achievements::a;
eng::Ref<AcvOverview> AcvOverview::ao;
eng::Ref<AchievementSender> AchievementSender::a;

namespace {
/// A train counts as driving above this speed.
constexpr float kDrivingSpeed = 1;
/// The roulette flicks at its first pace this long, then slows down.
constexpr float kFullPace = 2;
/// Once the interval between switches passes this the roulette stops.
constexpr float kStopInterval = 0.1f;
/// The closing pop-up stays interactive this long.
constexpr float kCloseTime = 2;
constexpr float kSendTime = 1;
constexpr float kSendHighlight = 0.9f;

std::string Phrase(std::string_view key) { return MajorTom::mt ? MajorTom::mt->GetText(key) : std::string(); }

// Alpha and both input flags move together, so a hidden group is also switched off for input.
// StepPopUp relies on this when it reads interactable to tell whether the panel is already open.
void SetGroup(eng::CanvasGroup& g, bool on) {
  g.SetAlpha(on ? 1.0f : 0.0f);
  g.interactable = on;
  g.blocksRaycasts = on;
}
}  // namespace

std::string WithNumber(std::string text, long long number) {
  static constexpr std::string_view kMark = "$NO";
  const std::string digits = std::to_string(number);
  // The search resumes behind the inserted digits, so replaced text is not scanned again and the
  // loop ends: "$NO of $NO" with 12 becomes "12 of 12".
  for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + digits.size()))
    text.replace(at, kMark.size(), digits);
  return text;
}

void Achievements::OnCreate() {
  a = this;
  if (!anim) anim = GetObject().Get<eng::Animator>();
  if (!cvc) cvc = GetObject().GetInChildren<CVComic>(true);
  if (cvc) cvc->GetObject().SetActive(false);
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  if (MajorTom::mt) MajorTom::mt->LoadAchievments();
  SetChildrenActive(false);
}

void Achievements::SetChildrenActive(bool active) {
  for (const auto& o : childGOs)
    if (o) o->SetActive(active);
}

void Achievements::Tick() {
  // Runs ahead of the train manager test so that an open pop-up still finishes when there is no
  // manager. The train checks below use tm without testing it again and depend on the return that
  // follows.
  StepPopUp(eng::Clock::Get().SmoothDeltaTime());
  if (!TrainManager::tm) return;
  CheckMaxTrains();
  CheckMaxStops();
  CheckDrivenKM();
  CheckSpawnedTrains();
  CheckTransportedPassengers();
  CheckPlayTime();
  CheckBuildLength();
}

void Achievements::StepPopUp(float dt) {
  if (!cg) return;
  if (showing) {
    if (!cg->interactable) {
      SetGroup(*cg, true);
      if (cvc) cvc->GetObject().SetActive(true);
    }
    elapsedPanelShowTime += dt;
    if (title) {
      // The title changes in three stages: with a panelShowTime of 8 it reads "Achievement" for 2
      // s, "unlocked" until 4 s, then the achievement's own text.
      if (elapsedPanelShowTime < panelShowTime / 4)
        title->text = "Achievement";
      else if (elapsedPanelShowTime < panelShowTime / 2)
        title->text = "unlocked";
      else
        title->text = achvTitle;
    }
    if (elapsedPanelShowTime > panelShowTime) {
      if (anim) anim->SetTrigger("hide");
      // The group stays on after this so the hide animation can be seen; the code below switches
      // it off once kCloseTime has passed. hideDelay was zeroed by Show and has not advanced
      // since.
      showing = false;
    }
    return;
  }
  if (!cg->interactable) return;
  hideDelay += dt;
  if (hideDelay <= kCloseTime) return;
  SetGroup(*cg, false);
  SetChildrenActive(true);
  if (cvc) cvc->GetObject().SetActive(false);
}

void Achievements::Award(const char* key, int threshold) {
  Show(WithNumber(Phrase(key), threshold));
  if (MajorTom::mt) MajorTom::mt->SaveAchievements();
}

void Achievements::CheckMaxTrains() {
  const auto& locos = TrainManager::tm->locos;
  // There cannot be enough moving trains if there are too few trains at all, so the count is
  // skipped.
  if (static_cast<int>(locos.size()) < maxTrains) return;
  int driving = 0;
  for (const auto& l : locos)
    if (l && l->currentSpeed > kDrivingSpeed) ++driving;
  if (driving < maxTrains) return;
  Award("acv_driving", maxTrains);
  // Rises by one per tick until it passes the count: with 5 trains driving and a threshold of 2,
  // four ticks bring it to 6.
  ++maxTrains;
}

void Achievements::CheckMaxStops() {
  int boarding = 0;
  for (const auto& l : TrainManager::tm->locos)
    if (l && l->drivingState == Loco::DrivingState::Boarding) ++boarding;
  if (boarding < maxStops) return;
  Award("acv_stops", maxStops);
  ++maxStops;
}

void Achievements::CheckDrivenKM() {
  if (!Statistics::s || Statistics::s->drivenDistanceKM < static_cast<float>(drivenKM)) return;
  Award("acv_driven", drivenKM);
  // Doubling moves past a large lead over several ticks: 25 km against a threshold of 10 goes to
  // 20, then 40. The threshold must start above 0, since doubling 0 would keep the condition met
  // on every tick.
  drivenKM *= 2;
}

void Achievements::CheckSpawnedTrains() {
  if (!Statistics::s || Statistics::s->spawnedTrains < spawnedTrains) return;
  Award("acv_trains", spawnedTrains);
  spawnedTrains *= 2;
}

void Achievements::CheckTransportedPassengers() {
  if (!Statistics::s || Statistics::s->passengersTransported < transportedPgr) return;
  Award("acv_passengers", transportedPgr);
  transportedPgr *= 2;
}

void Achievements::CheckPlayTime() {
  if (!Statistics::s || Statistics::s->hours * 60 + Statistics::s->minutes < playTimeM) return;
  Award("acv_playtime", playTimeM);
  playTimeM *= 2;
}

void Achievements::CheckBuildLength() {
  if (!Statistics::s || Statistics::s->buildRailLengthKM < static_cast<float>(buildLength)) return;
  Award("acv_rails", buildLength);
  buildLength *= 2;
}

void Achievements::Rate() {
  if (rate) return;
  Show(Phrase("acv_rated"));
  rate = true;
}

void Achievements::Like() {
  if (like) return;
  Show(Phrase("acv_shared"));
  like = true;
}

void Achievements::ShowOverview() {
  if (UIVisMgr::uiv) UIVisMgr::uiv->ShowAcvOverview();
}

void Achievements::Show(const std::string& text) {
  // One pop-up at a time: a call during a running one leaves its text, timing and roulette
  // untouched.
  if (showing) return;
  SetChildrenActive(true);
  achvTitle = text;
  hideDelay = 0;
  if (anim) anim->SetTrigger("show");
  showing = true;
  if (cvc) {
    cvc->GetObject().SetActive(true);
    cvc->Play(false);
  }
  panelShowTime = kPanelShowTime;
  elapsedPanelShowTime = 0;
  switchDelay = 0;
  slowDownDelay = 0;
  // Despite its name this is the interval between two roulette pictures, not how long the pop-up
  // stays. currentPUID is not reset, so the roulette goes on from the picture it last showed.
  showTime = kFirstSwitchTime;
  showStatic = false;
  puAdded = false;
  cycle = true;
}

void Achievements::CycleImages() {
  if (!cycle) return;
  if (showStatic) {
    // Grants the reward once per pop-up: the first call after the roulette stops counts it and
    // saves, and puAdded blocks later calls until Show clears it.
    if (puAdded) return;
    if (MajorTom::mt) {
      ++MajorTom::mt->ignoreLooser;
      MajorTom::mt->SavePUs();
      MajorTom::mt->SaveDate();
    }
    puAdded = true;
    return;
  }
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  switchDelay += dt;
  slowDownDelay += dt;
  if (slowDownDelay > kFullPace) {
    // The interval grows by 0.2 s per second. From a first interval of 0.05 s it takes 0.25 s more
    // to pass kStopInterval, so the roulette stops about 2.25 s in. The pop-up must last longer
    // than that, because the reward is granted only while it shows.
    showTime += dt / 5;
    if (showTime > kStopInterval) showStatic = true;
  }
  if (switchDelay <= showTime || puImgs.empty()) return;
  switchDelay = 0;
  // The stored index may not fit the list, so it is brought back into range before it is used.
  if (currentPUID < 0 || currentPUID >= static_cast<int>(puImgs.size())) currentPUID = 0;
  // Switch off before switching on: with a single picture the next index is the same one, and the
  // reverse order would leave it hidden.
  if (puImgs[currentPUID]) puImgs[currentPUID]->SetEnabled(false);
  currentPUID = (currentPUID + 1) % static_cast<int>(puImgs.size());
  if (puImgs[currentPUID]) puImgs[currentPUID]->SetEnabled(true);
}

void AcvOverview::OnCreate() {
  ao = this;
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  if (cg) SetGroup(*cg, false);
  GetObject().SetActive(false);
}

void AcvOverview::Tick() {
  if (!cg) return;
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  if (show) {
    // A full fade takes about one second in either direction, and input follows the direction at
    // once instead of waiting for the fade to end.
    cg->SetAlpha(cg->Alpha() + dt);
    cg->interactable = true;
    cg->blocksRaycasts = true;
    return;
  }
  if (cg->Alpha() <= 0) return;
  cg->SetAlpha(cg->Alpha() - dt);
  cg->interactable = false;
  cg->blocksRaycasts = false;
  // Deactivated only after the fade has run out, because this Tick is what performs the fade.
  if (cg->Alpha() <= 0) GetObject().SetActive(false);
}

std::string AcvOverview::BoolToText(bool done) const { return Phrase(done ? "acv_done" : "acv_todo"); }

void AcvOverview::Show() {
  show = true;
  const Achievements* acv = Achievements::a.Get();
  const Statistics* st = Statistics::s.Get();
  if (!acv || !st) return;
  const int playedMinutes = st->hours * 60 + st->minutes;
  // Matched to textElements by position, so the order here must agree with the order of the text
  // elements. The passenger, play-time and rail lines give what is left to the next threshold: 120
  // minutes with 1 h 30 min played shows 30.
  const std::string lines[] = {
      Phrase("acv_d_rated") + BoolToText(acv->rate),
      Phrase("acv_d_shared") + BoolToText(acv->like),
      WithNumber(Phrase("acv_d_trains"), acv->maxTrains),
      WithNumber(Phrase("acv_d_stops"), acv->maxStops),
      WithNumber(Phrase("acv_d_driven"), static_cast<long long>(st->drivenDistanceKM)),
      WithNumber(Phrase("acv_d_trains0"), st->spawnedTrains),
      WithNumber(Phrase("acv_d_passengers"), acv->transportedPgr - st->passengersTransported),
      WithNumber(Phrase("acv_d_playtime"), acv->playTimeM - playedMinutes),
      WithNumber(Phrase("acv_d_rails"),
                 static_cast<long long>(static_cast<float>(acv->buildLength) - st->buildRailLengthKM)),
  };
  // Stops at the shorter of the two lists, so surplus text elements keep their text and surplus
  // lines are dropped.
  for (std::size_t i = 0; i < textElements.size() && i < std::size(lines); ++i)
    if (textElements[i]) textElements[i]->text = lines[i];
}

void AcvOverview::Hide() { show = false; }

void AchievementSender::OnCreate() {
  a = this;
  if (!tp) tp = GetObject().Get<TweenPos>();
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
  if (!img) img = GetObject().Get<eng::Image>();
}

void AchievementSender::Send(glm::vec3 start, glm::vec3 goal, const eng::Sprite& s) {
  if (tp) tp->Play({start.x, start.y}, {goal.x, goal.y}, kSendTime, false, true);
  if (cg) SetGroup(*cg, true);
  // Cleared for each flight; once Tick sets it near the end of the move, it stays set until the
  // next Send.
  highlighted = false;
  if (img) img->sprite = s;
}

void AchievementSender::Tick() {
  if (!tp) return;
  if (tp->time > kSendHighlight && tp->time <= 1) highlighted = true;
  // The interactable test makes this run once per flight, on the first tick after the tween has
  // stopped.
  if (!tp->playing && cg && cg->interactable) SetGroup(*cg, false);
}

}  // namespace plovik

namespace plovik {

void AcvRoulette::Tick() {
  if (Achievements::a && Achievements::a->showing) Achievements::a->CycleImages();
}

}  // namespace plovik
