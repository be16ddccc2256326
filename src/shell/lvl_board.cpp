/*
 * Shows one page of the level board at a time and starts the level on it. Pages count from 1, and
 * the entry named n sits on page n + 1, so page 1 holds the tutorials and page 4 holds level 3.
 * Callers set currentLevelID and then call ShowNewLevel, which compares it with prevID, the page
 * last shown: a different page is displayed, the same page is played.
 */
#include "shell/lvl_board.h"

#include "ads/ad_manager.h"
#include "ads/ad_provider.h"
#include "engine/audio/audio_source.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets.h"
#include "menus/paper_flick.h"
#include "shell/loading_screen.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "toolkit/boom_box.h"
#include "toolkit/cg_menu.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

namespace plovik {

eng::Ref<LVLBoard> LVLBoard::b;

namespace {
constexpr int kTrainTutorialScene = 4;
constexpr float kScribbleVolume = 0.5f;
constexpr int kBuildTutorialScene = 5;
/// A random pick that repeats the last one is drawn again this often at most.
constexpr int kRandomRedraws = 3;

// The whole name must be a number: "12" gives 12, while "12a" and an empty name give nothing.
std::optional<int> NumberOf(std::string_view name) {
  int v = 0;
  auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), v);
  if (name.empty() || ec != std::errc() || end != name.data() + name.size()) return std::nullopt;
  return v;
}

int Unlocked() { return MajorTom::mt ? MajorTom::mt->unlockedLevels : 1; }

// Either side can be busy first, so both flags are checked; an absent object counts as not busy.
bool ChangeRunning() {
  return (MajorTom::mt && MajorTom::mt->loading) || (LoadingScreen::ls && LoadingScreen::ls->loading);
}
}  // namespace

void LVLBoard::OnCreate() {
  b = this;
  if (!a) a = GetObject().Get<eng::AudioSource>();
  const int n = PageCount();
  currentLevelID = MajorTom::mt && n > 0 ? std::clamp(Unlocked(), 1, n) : 1;
  // Must differ from currentLevelID, or the call below would take the opening page for a second
  // tap and start it.
  prevID = currentLevelID - 1;
  for (const auto& page : levelObj)
    if (page) page->SetActive(false);
  ShowNewLevel();
}

void LVLBoard::Tick() {
  if (const eng::Input* input = eng::Input::Current(); input && input->BackPressed()) Back();
  if (Exit) Exit->GetObject().SetActive(!ChangeRunning());
  if (!loadRandomLevel) return;
  // The pause leaves the drawn page on screen for a moment before its level starts.
  rlDelay += eng::Clock::Get().DeltaTime();
  if (rlDelay > kRandomDelay) {
    loadRandomLevel = false;
    PlayNewLevel();
  }
}

void LVLBoard::ShowNewLevel() {
  // The tutorial chooser belongs to the tutorials' page: turning to another
  // entry puts it away at once, so that it never covers that page's Play.
  if (tutSelect && currentLevelID != 1) tutSelect->Hide(true);
  // A repeated request for the page on display means play. The check below then returns, so
  // nothing is redrawn.
  if (currentLevelID == prevID) PlayNewLevel();
  // Entries before the first page or past the last show nothing.
  if (currentLevelID - 1 >= PageCount() || currentLevelID < 1 || currentLevelID == prevID) return;
  SetNewContent();
  if (pf && pf->animStep == -1) pf->Play();
  if (BoomBox::bb) {
    glm::vec3 at{0.0f};
    if (eng::Camera* cam = eng::Camera::Main()) at = cam->GetTransform().Position();
    BoomBox::bb->Play(BoomBox::SoundCategory::Scribble, at, kScribbleVolume);
  }
  prevID = currentLevelID;
  HighlightCurrent();
}

void LVLBoard::ShowNewLevel(int /*id*/) { ShowNewLevel(); }

void LVLBoard::ShowNewLevel(std::string_view id) {
  // The tutorial button is labelled "Tutorial" but its entry is number 0, so both spellings lead
  // to the same page.
  if (id == "Tutorial") id = "0";
  const std::optional<int> entry = NumberOf(id);
  if (!entry) return;
  if (id == "0" && MajorTom::mt && MajorTom::mt->building && tutSelect) tutSelect->Show();
  // Highlights go off before the early return below, so a caller that wants one after a repeated
  // tutorial tap has to set it itself.
  for (const auto& r : rects)
    if (r) r->SetEnabled(false);
  currentLevelID = *entry + 1;
  if (*entry == 0 && prevID == 1) return;  // a second tap never starts a tutorial
  ShowNewLevel();
}

void LVLBoard::SetNewContent() {
  for (int i = 0; i < PageCount(); ++i)
    if (levelObj[i]) levelObj[i]->SetActive(i == currentLevelID - 1);
  // Records are keyed by entry number, so page 4 reads "L3". A missing record or one of 0 leaves
  // the line blank.
  const int record = Prefs::Store().GetInt("L" + std::to_string(currentLevelID - 1), -1);
  const std::string line = record > 0 ? "Highscore: " + eng::FormatNumber(record, DeviceCulture(), "0,0") + "$" : "";
  if (hsTextUI) hsTextUI->text = line;
  if (hsText) hsText->text = line;
}

void LVLBoard::HighlightCurrent() {
  for (const auto& r : rects) {
    if (!r) continue;
    const std::optional<int> n = NumberOf(r->GetObject().Name());
    r->SetEnabled(n && *n + 1 == currentLevelID);
  }
}

// The equality test keeps the arrows from starting a level: pressing next on the last page yields
// the same ID, which ShowNewLevel would treat as play. Paging is also ignored while a random level
// waits to start.
void LVLBoard::PageTo(int id) {
  if (loadRandomLevel || id == currentLevelID) return;
  currentLevelID = id;
  ShowNewLevel();
}

void LVLBoard::ShowNextLevels() { PageTo(std::min(currentLevelID + 1, std::max(PageCount(), 1))); }
void LVLBoard::ShowPrevLevels() { PageTo(std::max(currentLevelID - 1, 1)); }
// Page 2, level 1, counts as the first once two levels are unlocked; until then it is the tutorial
// page.
void LVLBoard::ShowFirstLevel() { PageTo(Unlocked() < 2 ? 1 : 2); }
void LVLBoard::ShowLastLevel() { PageTo(std::max(PageCount(), 1)); }
void LVLBoard::ShowCurrentLevel() { PageTo(std::clamp(Unlocked(), 1, std::max(PageCount(), 1))); }

void LVLBoard::PlayNewLevel() {
  if (!LoadingScreen::ls || ChangeRunning() || !MajorTom::mt) return;
  // Pages 1 and 2 are always playable. With four levels unlocked page 4 starts and page 5 does
  // not.
  if (currentLevelID > Unlocked() && currentLevelID >= 3) return;  // locked
  MajorTom& mt = *MajorTom::mt;
  // Level k is on page k + 1 and so loads scene levelOffset + k.
  mt.LoadNewLevel(currentLevelID <= 1 ? kTrainTutorialScene : currentLevelID + mt.levelOffset - 1);
}

void LVLBoard::PlayTrainTut() {
  if (MajorTom::mt) MajorTom::mt->LoadNewLevel(kTrainTutorialScene);
}

void LVLBoard::PlayBuildTut() {
  if (MajorTom::mt) MajorTom::mt->LoadNewLevel(kBuildTutorialScene);
}

void LVLBoard::RandomLvl() {
  const int u = std::clamp(Unlocked(), 1, std::max(PageCount(), 1));
  auto& store = Prefs::Store();
  const int last = store.GetInt("lastRandLvl", -1);
  int pick = eng::Random::Range(2, u);
  // The number of redraws is limited because a range with a single choice would otherwise loop
  // forever, so a repeat remains possible.
  for (int i = 0; i < kRandomRedraws && pick == last; ++i) pick = eng::Random::Range(2, u);
  currentLevelID = pick;
  store.SetInt("lastRandLvl", pick);
  ShowNewLevel();
  // Tick starts the level after kRandomDelay, and until then PageTo refuses to change the page.
  loadRandomLevel = true;
}

void LVLBoard::Back() {
  // While an interstitial shows, Back closes only the ad; it takes another press to leave for the
  // main menu.
  if (AdManager::am && AdManager::am->currentProvider && AdManager::am->currentProvider->interstitial &&
      AdManager::am->currentProvider->showing) {
    AdManager::am->currentProvider->Hide();
    return;
  }
  if (MajorTom::mt) MajorTom::mt->LoadNewLevel(MajorTom::mt->mainMenu);
}

// Compares by number instead of text, so "9" comes before "10". Names that are not numbers count
// as 0.
int LVLBoard::ByGOName(const eng::Image& x, const eng::Image& y) {
  const int nx = NumberOf(x.GetObject().Name()).value_or(0);
  const int ny = NumberOf(y.GetObject().Name()).value_or(0);
  return nx < ny ? -1 : 1;
}

}  // namespace plovik
