/*
 * Drives the host's entrance, laugh, talk and exit from flags that Tick checks each frame. Appear
 * and Disappear only begin a phase, and each clears the other's flag so that the two fades do not
 * work against each other. StepAppearing_ fades the bubble in after the drop and hands over to
 * BecomeVisible_; StepDisappearing_ fades it out, triggers the drop-out and finally blanks the
 * whole view. Laughing and talking run beside these phases and share the beard's state.
 */
#include "tutorial/the_gent.h"

#include "engine/animation/animator.h"
#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/ui/canvas.h"
#include "shell/loading_screen.h"
#include "toolkit/boom_box.h"
#include "tutorial/cv_comic.h"
#include "tutorial/gentleman_announcer.h"
#include "tutorial/tutorial_manager.h"

namespace plovik {

eng::Ref<TheGent> TheGent::g;

namespace {

// Outside a tutorial the host is heard.
bool InTutorial() { return static_cast<bool>(TutorialManager::tm); }

void PlaySound(BoomBox::SoundCategory cat) {
  if (BoomBox::bb && !InTutorial()) BoomBox::bb->Play(cat);
}

}  // namespace

void TheGent::OnCreate() { g = this; }

void TheGent::OnDisabled() { visible = false; }

void TheGent::Appear() {
  appearing = true;
  disappearing = false;
  visible = false;
  if (bubble) {
    bubble->SetAlpha(0);
    // The bubble takes input from the start of the entrance, while it is still fully transparent.
    bubble->blocksRaycasts = true;
    bubble->interactable = true;
  }
  if (majorCV) {
    majorCV->interactable = true;
    majorCV->blocksRaycasts = true;
    majorCV->SetAlpha(1);
  }
  if (!main) {
    // Without a body animator only the triggers are left out; appearing is already set, so the
    // bubble still fades in.
    if (GentlemanAnnouncer::ge) GentlemanAnnouncer::ge->SkipAnim();
    return;
  }
  // A leave still pending from his last exit would take him off again the
  // moment he lands.
  main->ResetTrigger("OUT_drop");
  const std::string& clip = main->CurrentClipName(0);
  if (clip.empty()) {
    main->SetTrigger("IN_drop");
    return;
  }
  // In any other clip no trigger is set, so a host who is already in does not drop in a second
  // time.
  if (clip == "In_Default" || clip == "Out_Drop") {
    PlaySound(BoomBox::SoundCategory::gentAppear);
    main->SetTrigger("IN_drop");
  }
}

void TheGent::Disappear() {
  if (!visible && !appearing && !laughing && !talking) return;
  // A host sent away during his drop-in must not turn visible afterwards.
  appearing = false;
  dropInDelay = 0;
  dropOutTime = 0;
  disappearing = true;
  PlaySound(BoomBox::SoundCategory::gentDisappear);
}

void TheGent::Laugh(float duration) {
  if (beard) beard->SetInteger("state", 1);
  if (BoomBox::bb) BoomBox::bb->Play(BoomBox::SoundCategory::gentLaugh);
  laughing = true;
  laughTime = duration;
}

void TheGent::Fly() {
  if (!fly) return;
  fly->SetTrigger(eng::Random::Range(0, 100) >= 50 ? "stretchF" : "turnF");
}

void TheGent::Tick() {
  const float dt = eng::Clock::Get().UnscaledDeltaTime();
  if (appearing) StepAppearing_(dt);
  if (disappearing) StepDisappearing_(dt);
  if (laughing) StepLaugh_(dt);
  if (talking) StepTalk_();
}

void TheGent::StepAppearing_(float dt) {
  const LoadingScreen* ls = LoadingScreen::ls.Get();
  // The drop-in clock stands still until loading is over, so the bubble does not appear behind the
  // loading screen.
  if (ls && (ls->loading || ls->endLoad)) return;
  dropInDelay += dt;
  // Without a bubble he never becomes visible, which is why BecomeVisible_ can use it unchecked.
  if (dropInDelay <= kDropIn || !bubble) return;
  // At 3 per second the fade takes about a third of a second, so he is visible roughly 2.6 seconds
  // after Appear if nothing is loading.
  bubble->SetAlpha(bubble->Alpha() + kBubbleFade * dt);
  if (bubble->Alpha() >= 1) BecomeVisible_();
}

void TheGent::BecomeVisible_() {
  visible = true;
  appearing = false;
  dropInDelay = 0;
  if (CVComic* comic = bubble->GetObject().GetInChildren<CVComic>(true); comic && comic->waitForPlay) comic->Play();
  if (GentlemanAnnouncer::ge && !InTutorial()) {
    GentlemanAnnouncer::ge->PlayHostVoice();
    talking = true;
    if (beard) beard->SetInteger("state", 2);
  }
}

void TheGent::StepDisappearing_(float dt) {
  if (bubble) {
    bubble->SetAlpha(bubble->Alpha() - kBubbleFade * dt);
    bubble->blocksRaycasts = false;
    // interactable doubles as a latch: alpha stays at 0 on the following frames, but the drop-out
    // is triggered only once, until Appear sets it again.
    if (bubble->Alpha() <= 0 && bubble->interactable) {
      bubble->interactable = false;
      visible = false;
      if (main) {
        // An entrance trigger that has not been used up would bring him straight back in.
        main->ResetTrigger("IN_drop");
        main->SetTrigger("OUT_drop");
      }
    }
  }
  // The drop-out is timed only from the moment the bubble is gone, so the view is not blanked
  // while he is still fading.
  if (visible) return;
  dropOutTime += dt;
  if (dropOutTime <= kDropOut) return;
  disappearing = false;
  if (majorCV) {
    majorCV->SetAlpha(0);
    majorCV->blocksRaycasts = false;
    majorCV->interactable = false;
  }
}

void TheGent::StepLaugh_(float dt) {
  laughTime -= dt;
  if (laughTime >= 0) return;
  laughing = false;
  if (beard) beard->SetInteger("state", 0);
}

void TheGent::StepTalk_() {
  BoomBox* bb = BoomBox::bb.Get();
  using C = BoomBox::SoundCategory;
  // The talk lasts as long as one of the three voice categories is playing; without a BoomBox it
  // ends on the first check.
  if (bb && (bb->IsPlaying(C::gentMoney) || bb->IsPlaying(C::gentWin) || bb->IsPlaying(C::gentLoose))) return;
  if (beard) beard->SetInteger("state", 0);
  talking = false;
}

}  // namespace plovik
