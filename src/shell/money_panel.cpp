/*
 * Turns the accounting figures into text, bar, colour and dollar-sign effects once per frame.
 * OnCreate fixes the scale of the bar from the stored best or the level's goal. Tick then runs
 * ShowChange, ShowPending and EaseColour in that order: the first picks a colour from the
 * balance's movement, the second may override text and colour for a pending amount, and the third
 * applies the outcome.
 */
#include "shell/money_panel.h"

#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "shell/prefs.h"
#include "toolkit/ui_blink.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <glm/gtc/quaternion.hpp>

namespace plovik {

eng::Ref<MoneyPanel> MoneyPanel::mp;

namespace {
constexpr glm::vec4 kRed{1, 0, 0, 1};
constexpr glm::vec4 kGreen{0, 1, 0, 1};
/// A change of more than this many dollars in one frame lights the display.
constexpr int kBigChange = 100;
// The sort delay counts up from a negative value to zero: 2 seconds after enabling, then every 30.
constexpr float kFirstSort = -2;
constexpr float kSortInterval = -30;
constexpr float kSignShrink = 3;
constexpr float kSignGrow = 5;
/// Squared length of the dollar sign's largest scale.
constexpr float kSignMaxScale2 = 16;
constexpr float kFlareTurn = 5;

// Cuts towards zero, so -0.5 and 0.5 both count as 0 dollars.
int WholeDollars(float v) { return static_cast<int>(std::trunc(v)); }

void SetShown(const eng::Ref<eng::Image>& img, bool shown) {
  if (img) img->SetEnabled(shown);
}

void ScaleBy(const eng::Ref<eng::Image>& img, float amount) {
  if (!img) return;
  eng::Transform& tf = img->GetTransform();
  tf.SetLocalScale(tf.LocalScale() + glm::vec3(amount));
}
}  // namespace

std::string MoneyPanel::FormatBalance(float displayMoney) {
  if (displayMoney == 0) return "0,00";
  // 1234.7 is cut to 1234 and grouped the German way, as 1.234.
  return eng::FormatNumber(WholeDollars(displayMoney), eng::Culture::DeDe(), "0,0");
}

void MoneyPanel::OnCreate() {
  goalColor = baseColor;
  mp = this;
  starMoney = GameManager::gm ? GameManager::gm->goalMoney : 0;
  // The best result is stored under the scene's name; -1 tells "never played" from a stored 0.
  goalMoney = Prefs::Store().GetInt(GetWorld().ActiveSceneName(), -1);
  if (goalMoney < 0) {
    goalMoney = starMoney;
    if (newStarImg) newStarImg->GetObject().SetActive(false);
  } else if (newStarImg && goalMoney > 0) {
    if (auto* r = newStarImg->GetObject().Get<eng::RectTransform>()) {
      glm::vec2 p = r->AnchoredPosition();
      // Places the goal in proportion to the best: a goal of 5000 and a best of 10000 put it at
      // 150 of 300 units.
      p.x = static_cast<float>(starMoney) / static_cast<float>(goalMoney) * kBarWidth;
      r->SetAnchoredPosition(p);
    }
  }
}

void MoneyPanel::OnEnabled() { sortDelay = kFirstSort; }

void MoneyPanel::SetStatic() {
  if (!t || !Accounting::acc) return;
  // Uses `currentMoney`, the balance itself, not the stepping `displayMoney` that Tick works from.
  t->text = eng::FormatNumber(WholeDollars(Accounting::acc->currentMoney), DeviceCulture(), "0,0");
}

void MoneyPanel::OptimizeBatching() { GetTransform().SetAsLastSibling(); }

void MoneyPanel::Tick() {
  const float dt = eng::Clock::Get().DeltaTime();
  sortDelay += dt;
  if (sortDelay > 0) {
    OptimizeBatching();
    sortDelay = kSortInterval;
  }
  if (!Accounting::acc) return;
  const int d = WholeDollars(Accounting::acc->displayMoney);
  ShowChange(d);
  ShowPending();
  // Updated only after ShowChange, which needs the previous frame's value to see a movement.
  prevMoney = d;
  EaseColour(dt);
  if (timesTwo) {
    if (Accounting::acc->doubleIncome)
      timesTwo->playing = true;
    else if (timesTwo->playing)
      timesTwo->Stop(true);
  }
}

void MoneyPanel::ShowChange(int d) {
  const float sdt = eng::Clock::Get().SmoothDeltaTime();
  const float shown = Accounting::acc->displayMoney;
  // A frame without movement ends the effects: the flare goes out and the enlarged sign shrinks
  // back towards 1.
  if (d == prevMoney) {
    goalColor = baseColor;
    SetShown(starFlare, false);
    if (dollarSign && dollarSign->GetTransform().LocalScale().x > 1) ScaleBy(dollarSign, -kSignShrink * sdt);
    return;
  }
  if (t) t->text = FormatBalance(shown);
  // Smaller steps change only text and bar and leave colour and flare as they were.
  if (std::abs(d - prevMoney) > kBigChange) {
    if (d < prevMoney) {
      goalColor = kRed;
      SetShown(starFlare, false);
    } else {
      goalColor = kGreen;
      SetShown(starFlare, true);
      if (starFlare) {
        eng::Transform& tf = starFlare->GetTransform();
        const float z = glm::radians(tf.LocalEulerAngles().z + kFlareTurn * sdt);
        tf.SetLocalRotation(tf.LocalRotation() * glm::angleAxis(z, glm::vec3(0, 0, 1)));
      }
      if (dollarSign) {
        const glm::vec3 s = dollarSign->GetTransform().LocalScale();
        // The squared length sums three axes, so an even scale stops growing at about 2.31, where
        // 3 * 2.31 * 2.31 reaches 16.
        if (glm::dot(s, s) < kSignMaxScale2) ScaleBy(dollarSign, kSignGrow * sdt);
      }
    }
  }
  // 2500 of 10000 fills a quarter; a goal of 0 is skipped to avoid dividing by it.
  if (progressFill && goalMoney != 0) progressFill->SetFillAmount(shown / static_cast<float>(goalMoney));
}

void MoneyPanel::ShowPending() {
  const int pending = WholeDollars(Accounting::acc->dollarDelta);
  if (pending != 0) {
    goalColor = pending > 0 ? kGreen : kRed;
    if (t) t->text = eng::FormatNumber(pending, DeviceCulture(), "0,0");
    pendingShown_ = true;
    return;
  }
  // The preview is gone but the balance may not have moved: show the balance again.
  if (pendingShown_ && t) t->text = FormatBalance(Accounting::acc->displayMoney);
  pendingShown_ = false;
}

void MoneyPanel::EaseColour(float dt) {
  if (!t || t->color == goalColor) return;
  // Red and green apply at once, while the return to base fades: a 0.02 s frame covers 2% of the
  // remaining difference. The clamp keeps a long frame from overshooting.
  if (goalColor == baseColor)
    t->color += (goalColor - t->color) * std::clamp(dt, 0.0f, 1.0f);
  else
    t->color = goalColor;
}

}  // namespace plovik
