/*
 * Fills the panel's texts and star row from the Statistics counters, the unlocked level count and
 * the mean best rating. Show takes a snapshot, so counters that change while the panel is open
 * appear only at the next Show; fading is left to the CGMenu.
 */
#include "shell/statistics_panel.h"

#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "shell/statistics.h"
#include "toolkit/cg_menu.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace plovik {

eng::Ref<StatisticsPanel> StatisticsPanel::sp;

namespace {
void Put(const eng::Ref<eng::Text>& t, std::string text) {
  if (t) t->text = std::move(text);
}

std::string Word(const char* key) { return MajorTom::mt ? MajorTom::mt->GetText(key) : std::string(); }
}  // namespace

void StatisticsPanel::OnCreate() { sp = this; }

void StatisticsPanel::Tick() {
  // Follows the group's input state, so after Hide it stays true until the group stops taking
  // input.
  if (const auto* g = GetObject().Get<eng::CanvasGroup>()) showing = g->interactable;
}

void StatisticsPanel::Show() {
  if (cgm) cgm->Show();
  const int unlocked = MajorTom::mt ? MajorTom::mt->unlockedLevels : 1;
  // One unlocked level counts as 0%, and 14 unlocked give 13 / 26 * 100 = 50%.
  float share = std::clamp((static_cast<float>(unlocked) - 1) / kEntries * 100, 0.0f, 100.0f);
  if (std::isnan(share)) share = 0;
  Put(comp, std::to_string(static_cast<int>(share)) + "% " + Word("completed"));
  // Without the counters these five texts keep what they had.
  if (const Statistics* s = Statistics::s.Get()) {
    Put(time, std::to_string(s->hours) + ":" + std::to_string(s->minutes) + " " + Word("played"));
    Put(trains, std::to_string(s->spawnedTrains) + " " + Word("trains"));
    Put(crashes, std::to_string(s->crashes) + " " + Word("crashes"));
    Put(pgrs, std::to_string(s->passengersTransported) + " " + Word("passengers"));
    Put(length, std::to_string(static_cast<int>(s->buildRailLengthKM)) + "km " + Word("rails"));
  }
  const float avg = CalcAvgRating();
  Put(rating, eng::FormatNumber(avg, DeviceCulture(), "0.00"));
  // A stored rating above three lights the whole row, no more.
  const int lit = std::clamp(static_cast<int>(avg), 0, static_cast<int>(stars.size()));
  // A mean of 2.75 lights two stars.
  for (int i = 0; i < lit; ++i)
    if (stars[i]) stars[i]->sprite = starOn;
  showing = true;
}

void StatisticsPanel::Hide() {
  if (cgm) cgm->Hide();
}

float StatisticsPanel::CalcAvgRating() const { return MeanBestStars(); }

}  // namespace plovik
