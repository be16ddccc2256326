/*
 * Keeps the peak balance in memory during play and compares it with the store when the component
 * is destroyed. Until a record exists, the level's money goal stands in for it, so a first entry
 * has to beat the goal.
 */
#include "shell/highscore_ig.h"

#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "shell/star_rating.h"
#include "toolkit/cg_menu.h"

#include <cmath>

namespace plovik {

eng::Ref<Highscore_IG> Highscore_IG::h;

void Highscore_IG::OnCreate() {
  h = this;
  // The record's key is this scene's name, also when it is read during the
  // scene's own teardown after the next scene was chosen.
  sceneName_ = GetWorld().ActiveSceneName();
}

eng::Ref<CGMenu> Highscore_IG::Menu() { return GetObject().Get<CGMenu>(); }

void Highscore_IG::Tick() {
  const GameManager* gm = GameManager::gm.Get();
  if (!gm || gm->gameMode != GameManager::GameMode::play || !Accounting::acc) return;
  const float money = Accounting::acc->currentMoney;
  if (money > static_cast<float>(highestAmountOfMoney)) highestAmountOfMoney = static_cast<int>(std::trunc(money));
}

void Highscore_IG::CheckNewHighscore() {
  eng::SettingsStore& store = Prefs::Store();
  const int goal = GameManager::gm ? GameManager::gm->goalMoney : 0;
  const int stored = store.GetInt(sceneName_, goal);
  // Only a lead of two dollars or more counts: with 350000 stored, 350001 hides the panel and
  // 350002 is a record. The wide type keeps the addition from overflowing. Once a record is
  // stored, a second call with the same peak ends here and hides the panel again.
  if (static_cast<long long>(stored) + 1 >= highestAmountOfMoney) {
    if (auto m = Menu()) m->Hide(true);
    return;
  }
  store.SetInt(sceneName_, highestAmountOfMoney);
  if (auto m = Menu()) m->Show();
  if (eng::Text* text = GetObject().GetInChildren<eng::Text>(true)) {
    const std::string label = MajorTom::mt ? MajorTom::mt->GetText("highscore") : std::string();
    text->text = label + " " + eng::FormatNumber(highestAmountOfMoney, DeviceCulture(), "0,0") + "$";
  }
  showing = true;
  if (StarRating::sr) StarRating::sr->SaveRating();
  if (MajorTom::mt) MajorTom::mt->lastLevelSuccess = true;
}

void Highscore_IG::OnDestroyed() { CheckNewHighscore(); }

}  // namespace plovik
