/*
 * Sets up one button from its object's name, which serves as level number, label and part of the
 * rating key. It also registers its highlight with the board, which must already exist for that.
 */
#include "shell/ls_button_star.h"

#include "engine/storage/settings_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "shell/lvl_board.h"
#include "shell/major_tom.h"
#include "shell/prefs.h"

#include <algorithm>
#include <charconv>

namespace plovik {

namespace {
constexpr int kMostStars = 3;
}

void LS_Button_Star::OnCreate() {
  const std::string& name = GetObject().Name();
  int k = 0;
  std::from_chars(name.data(), name.data() + name.size(), k);
  const int unlocked = MajorTom::mt ? MajorTom::mt->unlockedLevels : 1;
  const bool tutorial = name == "0";
  int count = Prefs::Store().GetInt("lr_" + name, 0);
  if (tutorial && unlocked >= 2) count = kMostStars;
  if (eng::Text* label = GetObject().GetInChildren<eng::Text>(true)) label->text = tutorial ? "Tutorial" : name;

  if (!rect) rect = GetObject().Get<eng::Image>();
  if (rect && LVLBoard::b) LVLBoard::b->rects.push_back(rect);

  // With three levels unlocked, buttons 0 to 2 are open and 3 is locked. Button 1 is open
  // regardless.
  if (k < unlocked || k == 1) {
    // A stored count outside 0..3 lights what there is, no more.
    count = std::clamp(count, 0, static_cast<int>(stars.size()));
    for (int i = 0; i < count; ++i)
      if (stars[i] && LVLBoard::b) stars[i]->sprite = LVLBoard::b->goodRating;
  } else {
    for (const auto& s : stars)
      if (s) s->GetObject().SetActive(false);
    if (lockMark) lockMark->SetActive(true);
  }
  // Marks the newest open entry: button 2 when three are unlocked.
  if (unlocked == k + 1 && rect) rect->SetEnabled(true);
}

void LS_Button_Star::ShowLevel() {
  if (LVLBoard::b) LVLBoard::b->ShowNewLevel(GetObject().Name());
  // The board clears all highlights but returns early on a repeated tutorial tap, so the button
  // lights itself again.
  if (rect) rect->SetEnabled(true);
}

}  // namespace plovik
