/*
 * Free functions through which tutorial conditions reach the trains, the hints, the talk and the
 * send panel. They keep no state of their own: they work on the shared singletons or on the panel
 * passed in, and the singletons are tested for null before use.
 */
#include "tutorial/tutorial_trains.h"

#include "dispatch/ta_button.h"
#include "dispatch/train_announcer2.h"
#include "engine/ui/widgets.h"
#include "shell/game_manager.h"
#include "track/signal.h"
#include "track/switch.h"
#include "trains/loco.h"
#include "trains/train_weaver.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_show_path_ui.h"
#include "tutorial/text_writer.h"
#include "tutorial/tutorial_manager.h"

namespace plovik::tutorial {

eng::Ref<Loco> TrainById(int id) {
  if (!TutorialManager::tm) return nullptr;
  if (id == 1) return TutorialManager::tm->t1;
  if (id == 2) return TutorialManager::tm->t2;
  return TutorialManager::tm->t3;
}

void TapHint(eng::Object* o) {
  // Passing the same object as both start and end of the move turns the move hint into a tap on
  // one spot.
  if (T_Move_UI::m && o) T_Move_UI::m->SetUpMove(o, o);
}

void StopMoveHint() {
  if (T_Move_UI::m) T_Move_UI::m->Stop();
}

bool MoveHintPlaying() { return T_Move_UI::m && T_Move_UI::m->playing; }

void StopAllHints() {
  if (T_HighlightButton_UI::h) T_HighlightButton_UI::h->Stop();
  if (T_ShowPath_UI::sp) T_ShowPath_UI::sp->Stop();
  StopMoveHint();
}

void EndTalk() {
  if (!TextWriter::tw) return;
  TextWriter::tw->Continue();
  // Tested again so that the second call does not rely on the first one leaving the writer set.
  if (TextWriter::tw) TextWriter::tw->Continue();
}

eng::Object* TripButton(TrainAnnouncer2& a, const TrainWeaver* w) {
  for (auto& b : a.taButtons)
    if (b && b->tw.Get() == w) return &b->GetObject();
  return nullptr;
}

bool FollowTripButton(eng::Ref<eng::Object>& button, TrainAnnouncer2& a, const TrainWeaver* w) {
  // A held button that still carries w is kept, even if another button carries it too. If A and B
  // both carry w and B is held, the result is false; once only A carries it, button becomes A and
  // the result is true. When no button carries w, a held one is replaced by null, which also
  // counts as a change.
  if (const TAButton* b = button ? button->Get<TAButton>() : nullptr; b && b->tw.Get() == w) return false;
  eng::Object* found = TripButton(a, w);
  if (found == button.Get()) return false;
  button = found;
  return true;
}

eng::Object* SendControl(TrainAnnouncer2& a) {
  eng::Object* buttons = a.GetObject().Find("SendButtons");
  return buttons ? buttons->Find("Send") : nullptr;
}

void SetPanelInteractable(TrainAnnouncer2& a, bool on) {
  // The true argument takes in inactive children as well, so controls hidden at the moment are
  // switched too.
  for (eng::Selectable* s : a.GetObject().GetAllInChildren<eng::Selectable>(true)) s->interactable = on;
}

void LockTrack() {
  if (!GameManager::gm) return;
  for (auto& s : GameManager::gm->switches)
    if (s) s->SetInteractable(false);
  for (auto& s : GameManager::gm->signals)
    if (s) s->ToggleBC(false);
}

}  // namespace plovik::tutorial
