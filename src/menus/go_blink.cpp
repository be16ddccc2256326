/*
 * Toggles the marker's renderer on a timer while there are promoted games and keeps it dark
 * otherwise.
 */
#include "menus/go_blink.h"

#include "ads/download_manager.h"

#include "engine/core/clock.h"
#include "engine/render/mesh_renderer.h"

namespace plovik {

void GOBlink::OnCreate() {
  if (!mr) mr = GetObject().Get<eng::MeshRenderer>();
}

bool GOBlink::HasPromoGames_() { return DownloadManager::dm && !DownloadManager::dm->promoGames.empty(); }

void GOBlink::Tick() {
  if (!mr) return;
  if (!HasPromoGames_()) {
    if (mr->Enabled()) mr->SetEnabled(false);
    return;
  }
  elapsedTime += eng::Clock::Get().DeltaTime();
  // The limit depends on the current state: 1 s lit, then 0.75 s dark by default.
  if (elapsedTime > (mr->Enabled() ? onTime : offTime)) {
    mr->SetEnabled(!mr->Enabled());
    elapsedTime = 0;
  }
}

}  // namespace plovik
