/*
 * Drives the rows of the menu board, which Tick does in three parts: the timed opening, the idle
 * city names and the flap sound. Rows start on random cities, then the opening writes the standard
 * page row by row. SetMenuState replaces the whole page at once and ends the opening. All writers
 * address the same text elements, so a page change also has to release the row an idle city holds.
 */
#include "menus/flip_screen.h"

#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "menus/mm_ui_events.h"
#include "menus/text_element.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "toolkit/boom_box.h"
#include "tutorial/the_gent.h"

#include <fmt/format.h>
#include <chrono>
#include <cmath>

namespace plovik {
namespace {

using MS = FlipScreen::MenuState;

// Doubles as the mark of a free row: IdleCities puts a city only where the content equals this
// single space.
constexpr const char* kBlank = " ";
constexpr const char* kMaker = "qim Games";

/// The platform's name of a quality level; also its translation key.
const char* QualityName(int level) { return level == 1 ? "Good" : "Fast"; }

}  // namespace

std::string FlipScreen::Tr(const char* key) { return MajorTom::mt ? MajorTom::mt->GetText(key) : std::string(); }

std::string FlipScreen::DateText() {
  // A calendar date is built from whole days, so the time of day is cut off first.
  const auto days = std::chrono::floor<std::chrono::days>(DeviceNow());
  const std::chrono::year_month_day ymd{days};
  return fmt::format("{}.{}.", static_cast<unsigned>(ymd.day()), static_cast<unsigned>(ymd.month()));
}

std::string FlipScreen::TimeText() { return eng::FormatShortTime(DeviceNow(), DeviceCulture()); }

void FlipScreen::OnCreate() {
  for (TextElement* e : GetObject().GetAllInChildren<TextElement>(true)) textElements.emplace_back(e);
  std::vector<std::string> cities = MMUIEvents::Capitals();
  // The scene's own list of capitals takes precedence over the built-in one when it has entries.
  if (MMUIEvents::mm && !MMUIEvents::mm->capitals.empty()) cities = MMUIEvents::mm->capitals;
  for (auto& e : textElements)
    if (e)
      e->SetContent(cities[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(cities.size())))], true);
  aSource = GetObject().Get<eng::AudioSource>();
}

void FlipScreen::Tick() {
  RunOpening();
  IdleCities();
  FlapSound();
}

// The elapsed time is rounded to a step number, so a step is repeated over several frames with the
// same text. At 2.5 s, (2.5 - 2) * 5 = 2.5 rounds to step 3. Step 1 begins at 2.1 s and the last
// one at 3.5 s.
void FlipScreen::RunOpening() {
  if (startEventfired) return;
  startDelay += eng::Clock::Get().SmoothDeltaTime();
  if (startDelay <= kOpeningStart) return;
  // Frames are at most 0.1 s, so k never jumps over a step.
  OpeningStep(static_cast<int>(std::lround((startDelay - kOpeningStart) * kOpeningRate)));
}

// Fills the board from sbBottom up to mainTop. The texts match the std page of SetMenuState and
// have to be kept in line with it.
void FlipScreen::OpeningStep(int k) {
  switch (k) {
    case 0:
      break;
    case 1:
      SetElementContent("sbBottom", Tr("exit"));
      break;
    case 2:
      SetElementContent("sbLower", kMaker);
      break;
    case 3:
      SetElementContent("sbUpper", Tr("settings"));
      break;
    case 4:
      SetElementContent("sbTop", Tr("play"));
      break;
    case 5:
      SetElementContent("mainBottom", TimeText());
      break;
    case 6:
      SetElementContent("mainLower", DateText());
      break;
    case 7:
      SetElementContent("mainUpper", kBlank);
      break;
    // Step 8 and anything later end here, and setting the flag stops RunOpening for good.
    default:
      SetElementContent("mainTop", kBlank);
      startEventfired = true;
      break;
  }
}

// Writes to each row of that name; a name no row carries has no effect.
void FlipScreen::SetElementContent(const std::string& elementName, const std::string& content) {
  for (auto& e : textElements)
    if (e && e->elementName == elementName) e->SetContent(content);
}

// The number is the position in MenuState, 0 for std to 8 for s_language_2, so reordering the enum
// changes what callers get.
void FlipScreen::SetMenuState(int ms) {
  // A page chosen by the player ends the opening, so that its remaining steps
  // cannot write the standard page over the new one.
  startEventfired = true;
  menuState = static_cast<MenuState>(ms);
  if (BoomBox::bb) BoomBox::bb->Play(BoomBox::SoundCategory::Clicks);
  // Keeps a city from landing on the new page right away: a check due in 0.3 s moves to 1.3 s,
  // while one due in 4 s stays.
  if (elementCityCheckDelay < 1) elementCityCheckDelay += 1;
  // The row of the idle city now belongs to the new page. Without this, IdleCities would blank it
  // when the city's time ran out.
  currentlyShowingID = -1;
  struct Page {
    std::string rows[8];
  };
  Page p;
  const std::string b = kBlank;
  switch (menuState) {
    case MS::std:
      p = {{b, b, DateText(), TimeText(), Tr("play"), Tr("settings"), kMaker, Tr("exit")}};
      break;
    case MS::exit:
      p = {{Tr("exit"), b, b, Tr("back"), b, b, b, Tr("back")}};
      break;
    case MS::settings:
      p = {{Tr("graphics"), Tr("sound"), Tr("language"), b, b, Tr("settings"), b, Tr("back")}};
      break;
    case MS::qim: {
      // A row whose address is not set would open nothing: it stays blank.
      const bool web = MMUIEvents::mm && !MMUIEvents::mm->website.empty();
      const bool social = MajorTom::mt && !MajorTom::mt->socialPage.empty();
      p = {{Tr("games"), web ? "WWW" : b, social ? "Facebook" : b, b, b, b, kMaker, Tr("back")}};
      break;
    }
    case MS::loading:
      p = {{"Now", "Loading", "Stage", b, "Enjoy", "your", "stay", kMaker}};
      break;
    case MS::s_sound:
      p = {{Tr("effects"), "---------", Tr("music"), "---------", b, Tr("settings"), b, Tr("back")}};
      break;
    case MS::s_graphics:
      p = {{Tr("graphics"), Tr("quality"), "V", Tr(QualityName(Prefs::QualityLevel())), b, Tr("settings"), b,
            Tr("back")}};
      break;
    case MS::s_language_1:
      p = {{Tr("l_en"), Tr("l_de"), Tr("l_es"), Tr("next"), b, Tr("settings"), b, Tr("back")}};
      break;
    case MS::s_language_2:
      p = {{Tr("l_ru"), Tr("l_po"), b, Tr("prev"), b, Tr("settings"), b, Tr("back")}};
      break;
  }
  // Same order as Page::rows: entry 0 goes to mainTop, entry 4 to sbTop and entry 7 to sbBottom.
  static const char* kRows[8] = {"mainTop", "mainUpper", "mainLower", "mainBottom",
                                 "sbTop",   "sbUpper",   "sbLower",   "sbBottom"};
  for (int i = 0; i < 8; ++i) SetElementContent(kRows[i], p.rows[i]);
}

// Runs two countdowns, one to the next check for a free row and one for how long the current city
// stays. At most one city shows at a time.
void FlipScreen::IdleCities() {
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  elementCityCheckDelay -= dt;
  if (elementCityCheckDelay < 0) {
    // Checks come 6 to 8 seconds apart, in tenths. A city stays 3 to 5 seconds, so it is normally
    // gone before the next check.
    elementCityCheckDelay = static_cast<float>(eng::Random::Range(60, 80)) / 10.0f;
    if (currentlyShowingID < 0) {
      std::vector<int> blanks;
      // Collects the indices of free rows. Rows a page has left blank qualify, rows with a text
      // never do.
      for (std::size_t i = 0; i < textElements.size(); ++i)
        if (textElements[i] && textElements[i]->content == kBlank) blanks.push_back(static_cast<int>(i));
      const auto& cities = MMUIEvents::mm ? MMUIEvents::mm->capitals : std::vector<std::string>{};
      // Without a free row or a list of capitals nothing is shown, and the next check tries again.
      if (!blanks.empty() && !cities.empty()) {
        currentlyShowingID = blanks[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(blanks.size())))];
        textElements[static_cast<std::size_t>(currentlyShowingID)]->SetContent(
            cities[static_cast<std::size_t>(eng::Random::Range(0, static_cast<int>(cities.size())))]);
        elementCityShowDelay = static_cast<float>(eng::Random::Range(30, 50)) / 10.0f;
      }
    }
  }
  if (currentlyShowingID < 0) return;
  elementCityShowDelay -= dt;
  if (elementCityShowDelay >= 0) return;
  // The row may have gone in the meantime; the index is cleared either way, so that later checks
  // can pick a new row.
  if (auto& e = textElements[static_cast<std::size_t>(currentlyShowingID)]) e->SetContent(kBlank);
  currentlyShowingID = -1;
}

// One sound serves the whole board: it runs while at least one row is changing and stops when all
// rest or the gent is visible.
void FlipScreen::FlapSound() {
  if (!aSource) return;
  const bool gentIn = TheGent::g && TheGent::g->visible;
  bool changing = false;
  for (auto& e : textElements) changing = changing || (e && e->IsChanging());
  if (!gentIn && changing) {
    // Play is called only when the source is silent, otherwise the loop would start over each
    // frame while rows flip.
    if (!aSource->IsPlaying() && MajorTom::mt && MajorTom::mt->effectVolume > 0) aSource->Play();
    return;
  }
  if (aSource->IsPlaying()) aSource->Stop();
}

}  // namespace plovik
