#include "menus/go_blink.h"

#include "engine/core/clock.h"
#include "engine/render/mesh_renderer.h"

namespace plovik {

void GOBlink::OnCreate() {
  if (!mr) mr = GetObject().Get<eng::MeshRenderer>();
}

bool GOBlink::HasPromoGames_() {
  // The promotion downloader is not in this build yet: no promoted games.
  return false;
}

void GOBlink::Tick() {
  if (!mr) return;
  if (!HasPromoGames_()) {
    if (mr->Enabled()) mr->SetEnabled(false);
    return;
  }
  elapsedTime += eng::Clock::Get().DeltaTime();
  if (elapsedTime > (mr->Enabled() ? onTime : offTime)) {
    mr->SetEnabled(!mr->Enabled());
    elapsedTime = 0;
  }
}

}  // namespace plovik
