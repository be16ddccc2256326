/*
 * Turns the level's state into a blink and a repeated jump of the handle. Tick asks Trouble once
 * per frame, sets the blink from the answer and finishes jumps that Trouble began.
 */
#include "shell/pu_highlighter.h"

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "toolkit/tween_scale.h"
#include "toolkit/ui_blink.h"
#include "trains/loco_shed.h"

namespace plovik {

namespace {
/// Share of the start money below which build mode is in trouble.
constexpr float kLowShare = 0.1f;
constexpr float kMinJumpGap = 3;
constexpr float kMaxJumpGap = 6;
constexpr float kJumpScale = 2;
constexpr float kJumpUp = 0.5f;
constexpr float kJumpDown = 1;
}  // namespace

void PUHighlighter::OnCreate() {
  if (!b) b = GetObject().GetInChildren<UIBlink>(true);
  if (!ts) ts = GetObject().Get<TweenScale>();
  if (b) b->Stop(true);
}

// More than a query: in play it also runs the jump timer and starts jumps, so a second call in a
// frame would shorten the gaps.
bool PUHighlighter::Trouble() {
  const GameManager* gm = GameManager::gm.Get();
  if (!gm) return false;
  if (gm->gameMode == GameManager::GameMode::build)
    return Accounting::acc && Accounting::acc->currentMoney < kLowShare * Accounting::acc->startMoney;
  if (gm->gameMode != GameManager::GameMode::play) return false;
  bool fullShed = false;
  for (const auto& shed : gm->locoSheds)
    if (shed && static_cast<int>(shed->weavers.size()) == kFullShed) fullShed = true;
  if (!fullShed) return false;
  jumpTime -= eng::Clock::Get().SmoothDeltaTime();
  if (jumpTime < 0) {
    // The next gap is drawn even if a running tween makes this jump drop out.
    jumpTime = eng::Random::Range(kMinJumpGap, kMaxJumpGap);
    if (ts && !ts->playing) {
      ts->Play(glm::vec3(1), glm::vec3(kJumpScale), kJumpUp, false);
      jumpInit = true;
    }
  }
  return true;
}

void PUHighlighter::Tick() {
  const GameManager* gm = GameManager::gm.Get();
  bool blinking = Trouble();
  // A lost game blinks even with no full shed.
  if (gm && gm->gameMode == GameManager::GameMode::play && gm->lost) blinking = true;
  if (b) {
    if (blinking) {
      b->playing = true;
    } else if (b->playing) {
      b->Stop(true);
    }
  }
  // The way back down from double size starts when the way up has ended, whether or not the
  // trouble is over, so the handle does not stay enlarged.
  if (ts && !ts->playing && jumpInit) {
    ts->Play(glm::vec3(kJumpScale), glm::vec3(1), kJumpDown, false);
    jumpInit = false;
  }
}

}  // namespace plovik
