/*
 * Keeps a star count within 0 to 3, shows it together with the rating bar's position on the gold
 * stars, and saves the level's best. AddRating changes the count and sets flags that later frames
 * play out. Each Tick reads the bar from SpeedRater::sr, draws it with Fill, pulses the flares,
 * then runs BlinkAndSettle, which comes last because it may overwrite fills and copies them to the
 * flares. Store writes the best, for SaveRating and again at teardown.
 */
#include "shell/star_rating.h"

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/graphic.h"
#include "shell/game_manager.h"
#include "shell/highscore_notifier.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "shell/speed_rater.h"
#include "toolkit/cg_menu_pulse.h"

#include <algorithm>

namespace plovik {

eng::Ref<StarRating> StarRating::sr;

namespace {
constexpr int kMaxStars = 3;
constexpr float kLossDisplay = 3;
constexpr float kBlinkPeriod = 0.75f;
constexpr int kBlinks = 4;

// An index outside the list gives null, so callers can pass starRating or starRating - 1
// unchecked.
eng::Image* At(const std::vector<eng::Ref<eng::Image>>& v, int i) {
  if (i < 0 || i >= static_cast<int>(v.size())) return nullptr;
  return v[i].Get();
}

void SetFill(const std::vector<eng::Ref<eng::Image>>& v, int i, float f) {
  if (eng::Image* img = At(v, i)) img->SetFillAmount(f);
}

float FillOf(const std::vector<eng::Ref<eng::Image>>& v, int i) {
  eng::Image* img = At(v, i);
  return img ? img->FillAmount() : 0;
}
}  // namespace

std::string StarRating::Key(int levelID) { return "lr_" + std::to_string(levelID); }

void StarRating::OnCreate() {
  sr = this;
  // The level is taken now: leaving it sets the board's next level before
  // this scene is torn down.
  levelID_ = MajorTom::mt ? MajorTom::mt->currentLevelID : 0;
  goldPulse.clear();
  for (const auto& flare : goldFlares) goldPulse.push_back(flare ? flare->GetObject().Get<CGMenuPulse>() : nullptr);
}

void StarRating::ReSet() {
  starRating = 0;
  for (const auto& s : goldStars)
    if (s) s->SetFillAmount(0);
}

void StarRating::AddRating(int val) {
  starRating = std::clamp(starRating + val, 0, kMaxStars);
  // A val of 0 also takes the loss path, and a loss at 0 stars still starts the 3 s display.
  if (val <= 0) {
    fakeStarLoss = true;
  } else {
    blinkCounter = 0;
    highlightNewStar = true;
  }
  blinkDelay = 0;
  const GameManager* gm = GameManager::gm.Get();
  if (gm && (gm->won || gm->endless)) SaveRating();
}

bool StarRating::Store() {
  eng::SettingsStore& store = Prefs::Store();
  // Read once on first use; after that levelRating mirrors the store, and an equal count is not
  // written again.
  if (levelRating < 0) levelRating = store.GetInt(Key(levelID_), 0);
  if (levelRating >= starRating) return false;
  store.SetInt(Key(levelID_), starRating);
  levelRating = starRating;
  return true;
}

void StarRating::SaveRating() {
  if (Store() && HighscoreNotifier::hsn) HighscoreNotifier::hsn->NewStarRating();
}

// Calls Store directly, so a best written at teardown sends no notice.
void StarRating::OnDestroyed() { Store(); }

void StarRating::Fill(float position, float edge) {
  if (position > 0) {
    if (starRating < kMaxStars) {
      // With 1 star and a position of 40 out of 100, star index 1 is filled to 0.4.
      SetFill(goldStars, starRating, position / edge);
      return;
    }
    for (int i = 0; i < kMaxStars; ++i) SetFill(goldStars, i, 1);
    return;
  }
  if (starRating < kMaxStars) SetFill(goldStars, starRating, 0);
  if (starRating >= 1 && !fakeStarLoss) SetFill(goldStars, starRating - 1, 1 + position / edge);
}

void StarRating::PulseFlares() {
  if (starRating == kMaxStars) {
    if (pulsing) return;
    for (const auto& p : goldPulse)
      if (p) p->Pulse();
    pulsing = true;
  } else if (pulsing) {
    for (const auto& p : goldPulse)
      if (p) p->Stop(false);
    pulsing = false;
  }
}

void StarRating::BlinkAndSettle(float dt) {
  if (fakeStarLoss) {
    blinkDelay += dt;
    if (blinkDelay > kLossDisplay) fakeStarLoss = false;
  }
  // A third star is marked by the flare pulse instead, and with no stars there is nothing to
  // blink.
  if (highlightNewStar && (starRating == kMaxStars || starRating < 1)) highlightNewStar = false;
  if (highlightNewStar) {
    blinkDelay += dt;
    if (blinkDelay <= kBlinkPeriod) return;
    ++blinkCounter;
    blinkDelay = 0;
    const int newest = starRating - 1;
    const float old = FillOf(goldStars, newest);
    // Each flip inverts the fill: a full star goes 0, 1, 0, 1 and so ends full after four flips,
    // about 3 s.
    SetFill(goldStars, newest, 1 - old);
    if (eng::Image* flare = At(goldFlares, newest)) flare->color = glm::vec4(1 - old);
    if (blinkCounter < kBlinks) return;
    highlightNewStar = false;
  }
  if (fakeStarLoss) return;
  // The star at index starRating keeps its fill, because that one is the gauge drawn by Fill.
  for (int i = 0; i < static_cast<int>(goldStars.size()); ++i) {
    if (i < starRating) SetFill(goldStars, i, 1);
    if (i > starRating) SetFill(goldStars, i, 0);
    if (eng::Image* flare = At(goldFlares, i)) flare->color = glm::vec4(FillOf(goldStars, i));
  }
}

void StarRating::Tick() {
  if (const SpeedRater* rater = SpeedRater::sr.Get(); rater && rater->bonusEdge != 0)
    Fill(rater->currentBonusPosition, rater->bonusEdge);
  PulseFlares();
  BlinkAndSettle(eng::Clock::Get().DeltaTime());
}

}  // namespace plovik
