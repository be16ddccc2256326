/*
 * Turns the download manager's promoted games into list entries and blinks a marker when one is
 * new. CreateUIElements can be called again: it destroys the old entries, builds one per game and
 * resizes the container. NewGameCheck_ sets the flag on which Tick's blinking depends.
 */
#include "ads/more_games_web.h"

#include "ads/download_manager.h"
#include "ads/more_game_element.h"
#include "engine/core/clock.h"
#include "engine/platform/services.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/prefs.h"

namespace plovik {

eng::Ref<MoreGamesWeb> MoreGamesWeb::mgw;

namespace {

const std::string& LinkFor(const PromoGame& g) {
  const auto& sys = eng::Services::Get().system;
  // Without a system service the platform counts as desktop.
  const auto platform = sys ? sys->Platform() : eng::RuntimePlatform::LinuxDesktop;
  switch (platform) {
    case eng::RuntimePlatform::Android:
      return g.android;
    case eng::RuntimePlatform::IPhone:
      return g.ios;
    case eng::RuntimePlatform::LinuxDesktop:
      break;
  }
  // The desktop takes the Windows link.
  return g.windows;
}

bool IsNew(eng::DateTime release) { return DeviceNow() - release < std::chrono::hours(24 * MoreGamesWeb::kNewDays); }

}  // namespace

void MoreGamesWeb::OnCreate() {
  mgw = this;
  createdElements.clear();
  CreateUIElements();
  // CreateUIElements returns before its own check when there is no entry template, so the check is
  // made here as well.
  NewGameCheck_();
}

void MoreGamesWeb::CreateUIElements() {
  if (loading) loading->text.clear();
  if (!DownloadManager::dm) return;
  for (std::size_t k = createdElements.size(); k-- > 0;)
    if (createdElements[k]) GetWorld().DestroyImmediate(*createdElements[k]);
  createdElements.clear();
  if (!gameUiElement) return;

  auto& games = DownloadManager::dm->promoGames;
  float entryHeight = 0;
  for (PromoGame& g : games) {
    eng::Transform* parent = parentGameContainer ? &parentGameContainer->GetTransform() : nullptr;
    eng::Object& entry = GetWorld().Instantiate(gameUiElement, parent);
    if (createdElements.empty())
      if (auto* rt = entry.Get<eng::RectTransform>()) entryHeight = rt->sizeDelta.y;
    // Added after the height test above, which knows the first entry by the empty list, and before
    // the element lookup, so that an entry without a MoreGameElement is still destroyed on the
    // next rebuild.
    createdElements.emplace_back(entry);
    auto* element = entry.GetInChildren<MoreGameElement>(true);
    if (!element) continue;
    element->SetElement(g.iconAvaiable ? g.icon : defaultIcon, g.name, g.description, LinkFor(g), g.release);
    g.uiElement = element;
  }
  if (!games.empty() && parentGameContainer) {
    const float n = static_cast<float>(games.size());
    // The first entry's height stands for all: three games of height 120 give 360 + 30 = 390.
    parentGameContainer->sizeDelta.y = n * entryHeight + n * kSpacing;
  }
  NewGameCheck_();
}

void MoreGamesWeb::NewGameCheck_() {
  if (!DownloadManager::dm) return;
  for (const PromoGame& g : DownloadManager::dm->promoGames)
    if (IsNew(g.release)) newGame = true;
}

void MoreGamesWeb::Tick() {
  if (!newGame || !newGameHighlight) return;
  // blinkTime starts at 0, so the marker toggles on the first tick that takes any time, then stays
  // on for 1 second and off for 0.75.
  blinkTime -= eng::Clock::Get().DeltaTime();
  if (blinkTime >= 0) return;
  const bool nowActive = !newGameHighlight->ActiveSelf();
  newGameHighlight->SetActive(nowActive);
  blinkTime = nowActive ? kBlinkOn : kBlinkOff;
}

}  // namespace plovik
