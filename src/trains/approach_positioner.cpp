/*
 * Keeps a row of markers centred on this object and blinks them on a crowded platform. Adding or
 * removing a marker sorts the row again, which sends each remaining marker to its new place
 * through TweenTo.
 */
#include "trains/approach_positioner.h"

#include "engine/core/clock.h"
#include "engine/render/mesh_renderer.h"
#include "shell/game_manager.h"
#include "trains/approach_indicator.h"

#include <algorithm>

namespace plovik {

namespace {
constexpr float kBlinkInterval = 0.5f;
constexpr std::size_t kBlinkFrom = 3;
}  // namespace

void ApproachPositioner::AddIndicator(ApproachIndicator& api) {
  indics.emplace_back(api);
  SortAPIs();
}

void ApproachPositioner::RemoveIndicator(ApproachIndicator& api) {
  const auto before = indics.size();
  std::erase_if(indics, [&](const eng::Ref<ApproachIndicator>& r) { return !r || r.Get() == &api; });
  if (indics.size() != before) SortAPIs();
}

void ApproachPositioner::SortAPIs() {
  eng::PruneDead(indics);
  const float n = static_cast<float>(indics.size());
  const eng::Transform& t = GetTransform();
  for (std::size_t i = 0; i < indics.size(); ++i) {
    // Slots are centred on zero: three markers get -1, 0 and 1, so with an offset of 11 they stand
    // at -11, 0 and 11; two get -0.5 and 0.5.
    const float slot = static_cast<float>(i) + 0.5f - n / 2;
    indics[i]->TweenTo(t.Position() + glm::vec3(0, 1, 0) + t.Right() * objectOffset * slot);
  }
}

void ApproachPositioner::ShowAll(bool visible) {
  for (const auto& m : indics)
    if (m && m->mr) m->mr->SetEnabled(visible);
}

void ApproachPositioner::Tick() {
  if (GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::build) return;
  if (isPlatform && indics.size() >= kBlinkFrom) {
    blinkDelay += eng::Clock::Get().SmoothDeltaTime();
    if (blinkDelay > kBlinkInterval) {
      blinkDelay = 0;
      blinkVisible = !blinkVisible;
      ShowAll(blinkVisible);
    }
  } else if (!blinkVisible) {
    // Runs when the row shrinks during the dark half of a blink, so markers do not stay hidden.
    blinkVisible = true;
    ShowAll(true);
  }
}

}  // namespace plovik
