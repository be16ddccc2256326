/*
 * Opens and closes the host together with his menus and hands his texts to the typewriter.
 * ShowText opens everything through Show and queues the message in TextWriter; when the writer
 * runs out of messages it calls Hide, which closes the menus and then runs the callback in tc.
 * Tick matches the global group's input blocking and alpha to visibility and pause.
 */
#include "tutorial/tutorial_gent.h"

#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "shell/game_manager.h"
#include "shell/major_tom.h"
#include "toolkit/cg_menu.h"
#include "tutorial/text_writer.h"
#include "tutorial/the_gent.h"

namespace plovik {

eng::Ref<TutorialGent> TutorialGent::tg;

void TutorialGent::OnCreate() {
  tg = this;
  if (!tw) tw = GetObject().GetInChildren<TextWriter>(true);
  if (gr) gr->SetActive(false);
  if (imgBG) imgBG->SetEnabled(false);
}

void TutorialGent::OnDestroyed() {
  if (tg == this) tg.Reset();
}

void TutorialGent::Show() {
  // Further texts during a talk pass through here too, and must not restart the entrance.
  if (visible) return;
  visible = true;
  if (TheGent::g) TheGent::g->Appear();
  if (global) global->Show();
  if (bubble) bubble->Show();
  if (tw && !tw->GetObject().ActiveSelf()) tw->GetObject().SetActive(true);
}

void TutorialGent::ShowText(const std::string& text, bool isKey) { ShowText(text, isKey, nullptr); }

void TutorialGent::ShowText(const std::string& text, bool isKey, const eng::Sprite* image) {
  Show();
  std::string msg = text;
  if (isKey) {
    msg = MajorTom::mt ? MajorTom::mt->GetText(text) : std::string();
    // Translated texts mark line breaks with a word: oneNEWLINEtwo becomes two lines.
    for (auto at = msg.find("NEWLINE"); at != std::string::npos; at = msg.find("NEWLINE", at + 1))
      msg.replace(at, 7, "\n");
  }
  if (imgBG && secondBubble) secondBubble->SetActive(image != nullptr);
  if (tw) tw->AddMSG(msg, image, dontOverride);
}

void TutorialGent::OverrideShowTime(float t) {
  if (tw) tw->showTime = t;
}

void TutorialGent::Hide() {
  if (!visible) return;
  if (TheGent::g) TheGent::g->Disappear();
  if (global) global->Hide();
  if (bubble) bubble->Hide();
  // Must be cleared before the callback runs: a callback that shows another text would otherwise
  // be stopped by the check in Show.
  visible = false;
  // The callback may replace or clear itself: run a copy.
  if (tc) {
    TextingComplete run = tc;
    run();
  }
}

void TutorialGent::Tick() {
  eng::CanvasGroup* g = global && global->cg ? global->cg.Get() : nullptr;
  if (g) {
    // Between 0.75 and 0.8 nothing changes, so blocking does not flicker during a fade.
    if (visible && g->Alpha() > 0.8f) g->blocksRaycasts = true;
    if (!visible && g->Alpha() < 0.75f) g->blocksRaycasts = false;
  }
  GameManager* gm = GameManager::gm.Get();
  if (!gm || !g) return;
  if (gm->gameMode == GameManager::GameMode::pause) {
    // A negative prevAlpha means nothing is saved. The alpha is stored on the first paused frame
    // only, since later frames would store the 0 set below.
    if (prevAlpha < 0) prevAlpha = g->Alpha();
    g->SetAlpha(0);
  } else if (prevAlpha >= 0) {
    g->SetAlpha(prevAlpha);
    prevAlpha = -1;
  }
}

}  // namespace plovik
