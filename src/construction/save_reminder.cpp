#include "construction/save_reminder.h"

#include "ads/ig_interstitial.h"
#include "engine/ui/canvas.h"

namespace plovik {

eng::Ref<SaveReminder> SaveReminder::sr;

namespace {
std::uint64_t lastStamp = 1;
}

std::uint64_t SaveReminder::Now() { return ++lastStamp; }

void SaveReminder::OnCreate() {
  sr = this;
  lastBuild = 0;
  lastSave = Now();
}

bool SaveReminder::IsShowing() const { return cg && cg->interactable; }

void SaveReminder::GoPlay() {
  if (lastSave > lastBuild) {
    if (container) container->SetActive(false);
    if (IGInterstitial::i) IGInterstitial::i->TogglePlayMode();
    return;
  }
  if (cg) {
    cg->SetAlpha(1);
    cg->interactable = true;
    cg->blocksRaycasts = true;
  }
  if (container) container->SetActive(true);
}

void SaveReminder::Save() { Hide(); }

void SaveReminder::Play() {
  Hide();
  if (IGInterstitial::i) IGInterstitial::i->TogglePlayMode();
}

void SaveReminder::Cancel() { Hide(); }

void SaveReminder::Hide() {
  if (cg) {
    cg->SetAlpha(0);
    cg->interactable = false;
    cg->blocksRaycasts = false;
  }
  if (container) container->SetActive(false);
}

}  // namespace plovik
