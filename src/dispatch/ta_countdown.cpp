/*
 * Shows the collapse countdown beside its dispatch panel while the shed holds three trips. Tick
 * picks one of two paths per frame: Full starts the sound, fades the label in, refreshes the
 * digits and places it, while NotFull stops the sound and fades it out. The canvas group's
 * interactable flag marks a label that is at least partly visible, and soundOn pairs each start of
 * the loop with one stop.
 */
#include "dispatch/ta_countdown.h"

#include "dispatch/train_announcer2.h"
#include "engine/core/clock.h"
#include "engine/storage/culture.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "shell/game_manager.h"
#include "shell/prefs.h"
#include "toolkit/boom_box.h"
#include "trains/loco_shed.h"

#include <algorithm>
#include <cmath>

namespace plovik {

namespace {

constexpr float kVolume = 0.75f;
constexpr float kChange = 0.1f;
constexpr float kBlinkBelow = 10;
constexpr int kBlinkEvery = 3;
constexpr float kMiddle = 500;
constexpr float kGap = 20;

}  // namespace

void TACountdown::OnCreate() {
  for (std::size_t i = 0; i < GetTransform().ChildCount() && !t; ++i)
    t = GetTransform().Child(i).Owner().GetInChildren<eng::Text>(true);
  eng::Object* parent = GetObject().Parent();
  ta = parent ? parent->Get<TrainAnnouncer2>() : nullptr;
  colRt = GetObject().Get<eng::RectTransform>();
  cg = GetObject().Get<eng::CanvasGroup>();
  if (cg) {
    cg->SetAlpha(0);
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
}

void TACountdown::StopSound() {
  if (!soundOn) return;
  if (BoomBox::bb) BoomBox::bb->Stop(BoomBox::SoundCategory::time);
  soundOn = false;
}

void TACountdown::Tick() {
  // Outside play only the sound ends; the label keeps its current alpha and digits.
  if (!GameManager::gm || GameManager::gm->gameMode != GameManager::GameMode::play) {
    StopSound();
    return;
  }
  const float dt = eng::Clock::Get().SmoothDeltaTime();
  const LocoShed* shed = ta ? ta->parentS.Get() : nullptr;
  if (shed && shed->weavers.size() == 3) {
    Full(dt);
  } else {
    NotFull(dt);
  }
}

// Reads ta and its shed unchecked, so call it only after Tick has found both.
void TACountdown::Full(float dt) {
  showing = true;
  if (!soundOn) {
    soundOn = true;
    if (BoomBox::bb)
      BoomBox::bb->Play(BoomBox::SoundCategory::time, ta->parentS->GetTransform().Position(), true, kVolume);
  }
  if (cg && cg->Alpha() < 1) {
    if (!cg->interactable) {
      cg->interactable = true;
      cg->blocksRaycasts = true;
    }
    cg->SetAlpha(cg->Alpha() + dt);
  }
  UpdateText();
  PlaceBesidePanel();
}

void TACountdown::UpdateText() {
  const float countdown = ta->parentS->collapseCountdown;
  // The digits and the blink step advance only once the countdown has moved by more than 0.1 s, so
  // the blink follows the countdown and not the frame rate.
  if (std::abs(countdown - prevTime) <= kChange) return;
  if (t) {
    eng::Object& digits = t->GetObject();
    if (countdown < kBlinkBelow) {
      // With a limit of 3, every fourth refresh toggles the digits, so a phase lasts a little over
      // 0.4 s of countdown.
      if (++blinkCounter > kBlinkEvery) {
        blinkCounter = 0;
        digits.SetActive(!digits.ActiveSelf());
      }
    } else if (!digits.ActiveSelf()) {
      // A countdown that climbs back to 10 or more may have left the digits switched off by the
      // blink.
      digits.SetActive(true);
    }
    t->text = eng::FormatNumber(std::clamp(countdown, 0.0f, 99.0f), DeviceCulture(), "0.0");
  }
  prevTime = countdown;
}

void TACountdown::PlaceBesidePanel() {
  if (!colRt || !ta->rt) return;
  const float panelY = ta->rt->AnchoredPosition().y;
  const float ownY = colRt->AnchoredPosition().y;
  // The sign of the label's own y tells which side it is on, so it moves only when the panel has
  // crossed the middle. A panel exactly at 500 changes nothing.
  if (panelY > kMiddle && ownY > 0) {
    colRt->anchorMin = colRt->anchorMax = glm::vec2(0.5f, 0);
    colRt->SetAnchoredPosition({0, -kGap});
  } else if (panelY < kMiddle && ownY < 0) {
    colRt->anchorMin = colRt->anchorMax = glm::vec2(0.5f, 1);
    colRt->SetAnchoredPosition({0, kGap});
  }
}

void TACountdown::NotFull(float dt) {
  showing = false;
  StopSound();
  if (!cg || !cg->interactable) return;
  cg->SetAlpha(cg->Alpha() - dt);
  if (cg->Alpha() <= 0) {
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
}

}  // namespace plovik
