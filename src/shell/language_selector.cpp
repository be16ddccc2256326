/*
 * Decides at the start whether to go straight to the main menu or to open a chooser, and fades
 * that chooser in and out. CheckLoadOrLanguage either loads the menu with the stored language or
 * sets show, which Tick turns into alpha and input state. SetLang ends the choice by storing it,
 * loading the menu and clearing show.
 */
#include "shell/language_selector.h"

#include "engine/core/clock.h"
#include "engine/platform/log.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"

namespace plovik {

eng::Ref<LanguageSelector> LanguageSelector::ls;

namespace {
// Day and month are both 1, so day-first and month-first cultures read the same date.
constexpr const char* kNeverChosen = "01.01.1999";
}

eng::DateTime LanguageSelector::NewestLanguageDate() { return eng::MakeDateTime(2018, 10, 20); }

void LanguageSelector::OnCreate() {
  ls = this;
  if (!cg) cg = GetObject().Get<eng::CanvasGroup>();
}

void LanguageSelector::Tick() {
  if (!cg) return;
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  if (show) {
    if (!cg->interactable) {
      cg->interactable = true;
      cg->blocksRaycasts = true;
    }
    cg->SetAlpha(cg->Alpha() + dt);
  } else {
    // Input goes off at once, before the panel has faded, so no second button can be tapped during
    // the half-second fade.
    cg->interactable = false;
    cg->blocksRaycasts = false;
    cg->SetAlpha(cg->Alpha() - 2 * dt);
  }
}

void LanguageSelector::CheckLoadOrLanguage() {
  auto& store = Prefs::Store();
  const int id = store.GetInt("language", 0);
  // An id of 0 means no language is stored. The order matters: NewLanguageAdded writes to the
  // store, and it runs only when there is an id.
  if (id != 0 && !NewLanguageAdded()) {
    if (MajorTom::mt) {
      MajorTom::mt->SetLanguage(id, true);
      Prefs::SetQualityLevel(store.GetInt("graphicsQuality", 0));
      MajorTom::mt->LoadNewLevel(MajorTom::mt->mainMenu);
    }
    return;
  }
  show = true;
}

void LanguageSelector::SetLang(int id) {
  auto& store = Prefs::Store();
  Prefs::SetQualityLevel(store.GetInt("graphicsQuality", 0));
  store.SetInt("language", id);
  // Saved before the scene change is requested, so the choice is kept even if the load does not
  // complete.
  store.Save();
  if (MajorTom::mt) {
    MajorTom::mt->SetLanguage(id, true);
    MajorTom::mt->LoadNewLevel(MajorTom::mt->mainMenu);
  }
  show = false;
}

bool LanguageSelector::NewLanguageAdded() {
  auto& store = Prefs::Store();
  const eng::Culture culture = DeviceCulture();
  const eng::DateTime newest = NewestLanguageDate();
  // The text is read with the device's present culture, so a date written under another culture
  // may fail to parse. It then counts as 1999 and the chooser opens.
  std::optional<eng::DateTime> parsed = eng::ParseDateTime(store.GetString("lastLanguage", kNeverChosen), culture);
  if (!parsed) store.SetString("lastLanguage", eng::FormatDateTime(DeviceNow(), culture));
  const eng::DateTime last = parsed.value_or(eng::MakeDateTime(1999, 1, 1));
  eng::LogLine("Last Lang: " + eng::FormatDateTime(newest, culture));
  eng::LogLine("Last Select: " + eng::FormatDateTime(last, culture));
  if (newest > last + std::chrono::seconds(1)) {
    // Moving the date to now makes this a one-time answer: the next call finds a date later than
    // the newest language and returns false, provided the device clock is past that release date.
    store.SetString("lastLanguage", eng::FormatDateTime(DeviceNow(), culture));
    return true;
  }
  return false;
}

}  // namespace plovik
