/*
 * Shows a placeholder, waits for the speech bubble, then counts the amount up to the best or goal
 * money. Tick runs these phases by means of current and the two delays, and Fill_ writes the text
 * for each. At the end it calls the announcer and destroys itself.
 */
#include "menus/ig_level_info.h"

#include "engine/core/clock.h"
#include "engine/core/strings.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"
#include "tutorial/gentleman_announcer.h"

#include <glm/glm.hpp>

namespace plovik {
namespace {

// Red pencil for the placeholder, money green once counted.
constexpr glm::vec4 kRed{0.80f, 0.17f, 0.14f, 1.0f};
constexpr glm::vec4 kGreen{0.18f, 0.52f, 0.25f, 1.0f};

}  // namespace

std::string IGLevelInfo::FormatMoney(int v) {
  std::string d = std::to_string(v);
  if (d.size() >= 4 && d.size() <= 6) d.insert(d.size() - 3, ".");
  return d + "$";
}

void IGLevelInfo::Fill_(const std::string& number) {
  if (!sm) return;
  // The translated text carries the markers NEWLINE and $$$, which are replaced here. A negative
  // prevHS means no stored result and selects the other text.
  std::string text = MajorTom::mt ? MajorTom::mt->GetText(prevHS < 0 ? "moneyWin" : "moneyHS") : std::string();
  eng::ReplaceAll(text, "NEWLINE", "\n");
  eng::ReplaceAll(text, "$$$", number);
  sm->text = text;
}

void IGLevelInfo::Tick() {
  // Zero means that counting has not begun, so the stored best is read and the red placeholder
  // stays up.
  if (current == 0) {
    prevHS = Prefs::Store().GetInt(GetWorld().ActiveSceneName(), -1);
    Fill_("000,00$");
    if (sm) sm->color = kRed;
  }
  if (!bubble || !bubble->interactable || bubble->Alpha() <= 0.9f) return;
  const eng::Clock& clock = eng::Clock::Get();
  // Unscaled time lets this one-second pause pass even when the game's time stands still.
  delay += clock.UnscaledDeltaTime();
  if (delay <= 1) return;
  const int target = prevHS > 0 ? prevHS : (GameManager::gm ? GameManager::gm->goalMoney : 0);
  if (current < target) {
    // A frame of 0.016 s adds 3200. An overshoot is set back to the exact target by the other
    // branch on the next tick.
    current += static_cast<int>(clock.SmoothDeltaTime() * kCountRate);
  } else {
    current = target;
    if (sm) sm->color = kGreen;
    finalDelay += clock.SmoothDeltaTime();
    if (finalDelay > 1.5f) {
      if (GentlemanAnnouncer::ge) GentlemanAnnouncer::ge->FinishStart();
      GetWorld().Destroy(*this);
      return;
    }
  }
  Fill_(FormatMoney(current));
}

}  // namespace plovik
