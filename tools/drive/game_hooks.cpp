/*
 * Ties the driver to this game by filling a GameHooks with small functions over the game's global
 * managers. The managers are looked up at each call and not when the hooks are made, so the hooks
 * can be built before a level exists and stay usable across scene changes. Where a manager is
 * missing they answer false, zero or a placeholder, which the driver's commands turn into
 * messages. The state fields end up in the driver's state line, so their names and words are what
 * scripts compare against.
 */
#include "drive/game_hooks.h"

#include "drive/autoplay.h"
#include "drive/autoplay_tutorial.h"
#include "drive/text_check.h"

#include "construction/build_manager.h"
#include "engine/core/world.h"
#include "engine/platform/app.h"
#include "scenes/game.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/language_selector.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "shell/speed_rater.h"
#include "shell/star_rating.h"
#include "track/rail_point.h"
#include "track/rail_segment.h"
#include "track/signal.h"
#include "track/switch.h"
#include "trains/loco.h"
#include "trains/loco_shed.h"
#include "trains/train_manager.h"
#include "tutorial/tutorial_manager.h"

#include <fmt/format.h>

namespace drive {
namespace {

using plovik::GameManager;

// Entries whose object is gone stay in the list as empty references, so its size would count too
// many: five entries with two empty give 3.
template <class T>
int Live(const std::vector<eng::Ref<T>>& list) {
  int n = 0;
  for (const auto& r : list) n += r ? 1 : 0;
  return n;
}

const char* ModeName(GameManager::GameMode m) {
  switch (m) {
    case GameManager::GameMode::build:
      return "build";
    case GameManager::GameMode::play:
      return "play";
    case GameManager::GameMode::pause:
      return "pause";
    case GameManager::GameMode::idle:
      return "idle";
  }
  // Reached only by a value outside the enumeration, since the switch covers the listed modes
  // without a default.
  return "?";
}

/// The running tutorial's step; -1 outside a tutorial.
int TutorialStep() { return plovik::TutorialManager::tm ? plovik::TutorialManager::tm->currentStepID : -1; }

/// What the selected rail point is doing: none, selected, move or turn.
const char* PointMode() {
  const plovik::BuildManager* bm = plovik::BuildManager::bm.Get();
  const plovik::RailPoint* rp = bm ? bm->currentRP.Get() : nullptr;
  if (!rp) return "none";
  // Turning is tested first, so a point with both flags set reports turn.
  if (rp->rotate) return "turn";
  return rp->move ? "move" : "selected";
}

// Needs a live GameManager, which the stateFields hook checks before calling. Other managers may
// be missing and then count as zero.
std::string LevelFields() {
  GameManager& gm = *GameManager::gm;
  const float money = plovik::Accounting::acc ? plovik::Accounting::acc->currentMoney : 0.0f;
  const int trains = plovik::TrainManager::tm ? Live(plovik::TrainManager::tm->locos) : 0;
  int waiting = 0;  // trains standing at their platform until tapped
  if (plovik::TrainManager::tm)
    for (const auto& l : plovik::TrainManager::tm->locos)
      waiting += l && l->drivingState == plovik::Loco::DrivingState::Waiting ? 1 : 0;
  // Trips queued at each shed, in the level's order: "1/0".
  std::string queues;
  // A shed that no longer exists is skipped, so later numbers move up one place. A slash separates
  // them because a comma would end the value in the driver's field search.
  for (const auto& shed : gm.locoSheds)
    if (shed) queues += (queues.empty() ? "" : "/") + std::to_string(shed->weavers.size());
  // Gives bare members without braces, as StateJson puts them into its own object. Money is
  // rounded to whole numbers, so 99.6 shows as 100 and an expect on it sees 100.
  return fmt::format(
      "\"mode\":\"{}\",\"money\":{:.0f},\"goal\":{},\"won\":{},\"lost\":{},\"lostBy\":\"{}\",\"crashed\":{},\"trains\":"
      "{},"
      "\"railPoints\":{},\"railSegments\":{},\"switches\":{},\"signals\":{},\"step\":{},\"point\":\"{}\","
      "\"stars\":{},\"bar\":{:.1f},\"queues\":\"{}\",\"waiting\":{}",
      ModeName(gm.gameMode), money, gm.goalMoney, gm.won, gm.lost, LostByName(gm), gm.crashed, trains,
      Live(gm.railPoints), Live(gm.railSegments), Live(gm.switches), Live(gm.signals), TutorialStep(), PointMode(),
      plovik::StarRating::sr ? plovik::StarRating::sr->starRating : 0,
      plovik::SpeedRater::sr ? plovik::SpeedRater::sr->currentBonusPosition : 0.0f, queues, waiting);
}

}  // namespace

const char* LostByName(const GameManager& gm) {
  // The trigger is read only once the level is lost, so a value it holds before that is not
  // reported.
  if (!gm.lost) return "-";
  switch (gm.lostTrigger) {
    case GameManager::LostTrigger::crash:
      return "crash";
    case GameManager::LostTrigger::collapse:
      return "collapse";
    case GameManager::LostTrigger::bancrupt:
      return "money";
    case GameManager::LostTrigger::fine:
      return "fine";
  }
  return "?";
}

// app is captured by reference in some of the hooks, so it must outlive the result.
GameHooks MakeGameHooks(eng::App& app) {
  GameHooks hooks;
  // Chooses the player when the command runs, so one script can play a tutorial and then a level.
  hooks.autoplay = [](Driver& d, const std::vector<std::string>& args, std::ostream& out) {
    return TutorialRuns() ? AutoplayTutorial(d, args, out) : Autoplay(d, args, out);
  };
  hooks.useLevelFile = [&app](int n, const std::string& path) { return scenes::UseLevelFile(app.GetWorld(), n, path); };
  hooks.openScene = [](int n) {
    plovik::MajorTom* mt = plovik::MajorTom::mt.Get();
    // False makes the driver's open command step a frame and ask again until its time limit, which
    // covers the start of the game.
    if (!mt) return false;
    // The language is chosen as a player would, when the chooser asks.
    if (plovik::LanguageSelector::ls && plovik::LanguageSelector::ls->show) plovik::LanguageSelector::ls->SetLang(1);
    // A scene that is already current is not loaded again, so open then only waits for it to
    // settle and does not restart it.
    if (mt->currentSceneID != n) mt->LoadNewLevel(n);
    return true;
  };
  hooks.sceneSettled = [] {
    const plovik::MajorTom* mt = plovik::MajorTom::mt.Get();
    const plovik::LoadingScreen* ls = plovik::LoadingScreen::ls.Get();
    // A missing loading screen counts as gone, but a missing MajorTom as not settled. All the
    // flags must be off before a script goes on.
    return mt && !mt->loading && (!ls || (!ls->loading && !ls->endLoad && !ls->pretentLoad));
  };
  hooks.stateFields = [] {
    std::string fields;
    if (const plovik::MajorTom* mt = plovik::MajorTom::mt.Get())
      fields = fmt::format("\"unlockedLevels\":{},\"revives\":{}", mt->unlockedLevels, mt->ignoreLooser);
    // Adds a comma only if something precedes it. Without a GameManager the level fields are left
    // out, so an expect on money then fails with a missing field and does not see a zero.
    if (GameManager::gm) fields += (fields.empty() ? "" : ",") + LevelFields();
    return fields;
  };
  hooks.checkTexts = [&app] { return CheckTexts(app); };
  hooks.book = [](int amount) {
    if (!plovik::Accounting::acc || !plovik::GameManager::gm) return false;
    plovik::Accounting::acc->AddBonus(static_cast<float>(amount));
    return true;
  };
  hooks.fillRatingBar = [] {
    const GameManager* gm = GameManager::gm.Get();
    plovik::SpeedRater* rater = plovik::SpeedRater::sr.Get();
    // Refuses while building, paused or idle and once the level is decided, so the rate command
    // reports that no level is played.
    if (!gm || !rater || gm->gameMode != GameManager::GameMode::play || gm->won || gm->lost) return false;
    // Only moves the bar to its edge. The star comes from the game's own code in the frame that
    // the rate command steps next.
    rater->currentBonusPosition = rater->bonusEdge;
    return true;
  };
  hooks.stars = [] { return plovik::StarRating::sr ? plovik::StarRating::sr->starRating : 0; };
  return hooks;
}

}  // namespace drive
