/*
 * Turns the menu's buttons into actions chosen by the current FlipScreen state, so one button does
 * different things on different pages. A handler either moves FlipScreen to another state or
 * passes the work to MajorTom, a panel, a platform service or the stored preferences. Back leaves
 * one layer at a time and also saves the settings; it runs on the back key, on sbBottom and once
 * at creation. Singletons and references are tested before use, so an absent one just skips its
 * part.
 */
#include "menus/mm_ui_events.h"

#include "ads/download_manager.h"
#include "ads/more_games_panel.h"

#include "engine/core/clock.h"
#include "engine/input/input.h"
#include "engine/platform/services.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/widgets.h"
#include "menus/credits_panel.h"
#include "menus/flip_screen.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "shell/statistics_panel.h"

#include <cmath>

namespace plovik {

eng::Ref<MMUIEvents> MMUIEvents::mm;

namespace {

using MS = FlipScreen::MenuState;

const char* QualityName(int level) { return level == 1 ? "Good" : "Fast"; }

}  // namespace

std::vector<std::string> MMUIEvents::Capitals() {
  return {"Amsterdam", "Wuppertal", "Ankara", "Athens",   "Bangkok", "Beijing", "Berlin",   "Brasilia",
          "Brussels",  "Budapest",  "Cairo",  "Canberra", "Dublin",  "Havanna", "Helsinki", "New York",
          "London",    "Madrid",    "Manila", "Moscow",   "Oslo",    "Ottawa",  "Paris",    "Prague",
          "Quito",     "Rome",      "Seoul",  "Vienna",   "Zagreb"};
}

void MMUIEvents::OnCreate() {
  // A reference set beforehand wins; otherwise the FlipScreen on the same object is used.
  if (!fs) fs = GetObject().Get<FlipScreen>();
  mm = this;
  if (MajorTom::mt) {
    // Volumes are eighths of the slider range: 0.5 becomes position 4, and 0.3 (2.4) rounds to 2.
    // Setting without notification keeps the change handlers from writing the value back.
    if (effectSlider) effectSlider->SetValueWithoutNotify(std::round(MajorTom::mt->effectVolume * 8));
    if (musicSlider) musicSlider->SetValueWithoutNotify(std::round(MajorTom::mt->musicVolume * 8));
  }
  capitals = Capitals();
  Back();
}

void MMUIEvents::Tick() {
  // Written every tick, so a scale left behind by a level cannot slow or stop the menu.
  eng::Clock::Get().SetTimeScale(1);
  if (eng::Input* in = eng::Input::Current(); in && in->BackPressed()) Back();
}

void MMUIEvents::ShowSliders_(bool on) {
  if (effectSlider) effectSlider->GetObject().SetActive(on);
  if (musicSlider) musicSlider->GetObject().SetActive(on);
}

// Closes one layer per call: the statistics panel first, then the credits, and only then a
// FlipScreen page. The sound, graphics and language pages return to settings, std leads to exit,
// and the remaining states fall back to std. Until startEventfired is set, only the slider hiding
// and the saving below take place.
void MMUIEvents::Back() {
  if (fs && fs->startEventfired) {
    // The more-games panel is not in this build yet.
    if (StatisticsPanel::sp && StatisticsPanel::sp->showing) {
      StatisticsPanel::sp->Hide();
    } else if (CreditsPanel::cp && CreditsPanel::cp->showing) {
      CreditsPanel::cp->Hide();
    } else {
      switch (fs->menuState) {
        case MS::std:
          fs->SetMenuState(static_cast<int>(MS::exit));
          break;
        case MS::s_sound:
        case MS::s_graphics:
        case MS::s_language_1:
        case MS::s_language_2:
          fs->SetMenuState(static_cast<int>(MS::settings));
          break;
        default:
          fs->SetMenuState(static_cast<int>(MS::std));
          break;
      }
    }
  }
  // Done on every path, because mainUpper turns the sliders on for the sound page and Back is the
  // way out of it.
  ShowSliders_(false);
  if (MajorTom::mt) MajorTom::mt->SaveSettings();
}

void MMUIEvents::SetLanguage_(int id) {
  if (MajorTom::mt) MajorTom::mt->SetLanguage(id, true);
  // Sets the same state again instead of moving on, so the player stays on the language page after
  // choosing.
  if (fs) fs->SetMenuState(static_cast<int>(fs->menuState));
}

void MMUIEvents::ToggleQuality_() {
  // Toggles between 0 and 1; a level other than these, such as 2, also becomes 1.
  const int level = Prefs::QualityLevel() != 1 ? 1 : 0;
  Prefs::SetQualityLevel(level);
  // The store is written together with the active level so that the two agree.
  Prefs::Store().SetInt("quality", level);
  if (fs) fs->SetElementContent("mainBottom", MajorTom::mt ? MajorTom::mt->GetText(QualityName(level)) : "");
}

void MMUIEvents::OpenWebsite_() {
  if (website.empty()) return;
  if (auto& links = eng::Services::Get().links) links->Open(website);
}

// The language ids are shared out among the rows: 1, 2 and 3 on the first page through mainTop,
// mainUpper and mainLower, then 4 and 5 on the second through mainTop and mainUpper.
void MMUIEvents::mainTop() {
  if (!fs) return;
  switch (fs->menuState) {
    case MS::exit:
      if (auto& sys = eng::Services::Get().system) sys->RequestQuit();
      break;
    case MS::settings:
      fs->SetMenuState(static_cast<int>(MS::s_graphics));
      break;
    case MS::qim:
      MoreGames();
      break;
    case MS::s_language_1:
      SetLanguage_(1);
      break;
    case MS::s_language_2:
      SetLanguage_(4);
      break;
    default:
      break;
  }
}

void MMUIEvents::mainUpper() {
  if (!fs) return;
  switch (fs->menuState) {
    case MS::settings:
      fs->SetMenuState(static_cast<int>(MS::s_sound));
      ShowSliders_(true);
      // Reloaded on each visit, so the sliders show the current volumes and not those from
      // creation.
      if (MajorTom::mt) {
        if (effectSlider) effectSlider->SetValueWithoutNotify(MajorTom::mt->effectVolume * 8);
        if (musicSlider) musicSlider->SetValueWithoutNotify(MajorTom::mt->musicVolume * 8);
      }
      break;
    case MS::qim:
      OpenWebsite_();
      break;
    case MS::s_language_1:
      SetLanguage_(2);
      break;
    case MS::s_language_2:
      SetLanguage_(5);
      break;
    default:
      break;
  }
}

void MMUIEvents::mainLower() {
  if (!fs) return;
  switch (fs->menuState) {
    case MS::settings:
      fs->SetMenuState(static_cast<int>(MS::s_language_1));
      break;
    case MS::qim:
      if (MajorTom::mt) MajorTom::mt->Facebook();
      break;
    case MS::s_language_1:
      SetLanguage_(3);
      break;
    default:
      break;
  }
}

void MMUIEvents::mainBottom() {
  if (!fs) return;
  switch (fs->menuState) {
    case MS::exit:
      fs->SetMenuState(static_cast<int>(MS::std));
      break;
    case MS::s_graphics:
      ToggleQuality_();
      break;
    case MS::s_language_1:
      // The two language pages lead to each other here, while Back leaves either of them for
      // settings.
      fs->SetMenuState(static_cast<int>(MS::s_language_2));
      break;
    case MS::s_language_2:
      fs->SetMenuState(static_cast<int>(MS::s_language_1));
      break;
    default:
      break;
  }
}

void MMUIEvents::sbTop() {
  if (!fs || fs->menuState != MS::std) return;
  if (MajorTom::mt) MajorTom::mt->LoadNewLevel(MajorTom::mt->currentSceneID + 1);
  fs->SetMenuState(static_cast<int>(MS::loading));
}

void MMUIEvents::sbUpper() {
  if (!fs) return;
  if (fs->menuState == MS::std)
    fs->SetMenuState(static_cast<int>(MS::settings));
  else if (fs->menuState == MS::settings)
    fs->SetMenuState(static_cast<int>(MS::std));
}

void MMUIEvents::sbDown() {
  if (fs && fs->menuState == MS::std) fs->SetMenuState(static_cast<int>(MS::qim));
}

void MMUIEvents::sbBottom() { Back(); }

void MMUIEvents::MoreGames() {
  // Without any promoted games the panel stays closed instead of opening empty.
  if (!DownloadManager::dm || DownloadManager::dm->promoGames.empty()) return;
  if (MoreGamesPanel::mgp) MoreGamesPanel::mgp->Show();
}

void MMUIEvents::Facebook() {
  if (MajorTom::mt) MajorTom::mt->Facebook();
}

void MMUIEvents::Rate() {
  if (MajorTom::mt) MajorTom::mt->Rate(true);
}

void MMUIEvents::qim() { OpenWebsite_(); }

void MMUIEvents::Stats() {
  if (StatisticsPanel::sp) StatisticsPanel::sp->Show();
}

void MMUIEvents::QuitHelper() {}

void MMUIEvents::EffectVolumeChanged() {
  if (!MajorTom::mt || !effectSlider) return;
  // The inverse of the scaling by 8 used when the sliders are filled: position 4 gives 0.5. The
  // live volume and the stored one change together.
  MajorTom::mt->effectVolume = effectSlider->Value() * 0.125f;
  Prefs::Store().SetFloat("effects", MajorTom::mt->effectVolume);
}

void MMUIEvents::MusicVolumeChanged() {
  if (!MajorTom::mt || !musicSlider) return;
  MajorTom::mt->musicVolume = musicSlider->Value() * 0.125f;
  Prefs::Store().SetFloat("music", MajorTom::mt->musicVolume);
}

}  // namespace plovik
