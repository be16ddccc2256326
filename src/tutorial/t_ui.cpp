/*
 * Switches the tutorial's overlays off together and decides when hints keep out of sight. HideAll
 * turns off the listed objects and then stops the move, button and route hints through their
 * shared instances, while the route hint asks Interrupted on each tick it is playing.
 */
#include "tutorial/t_ui.h"

#include "dispatch/game_cam.h"
#include "engine/input/input.h"
#include "shell/game_manager.h"
#include "toolkit/follow_object.h"
#include "toolkit/tween_pos_go.h"
#include "tutorial/t_highlight_button_ui.h"
#include "tutorial/t_move_ui.h"
#include "tutorial/t_show_path_ui.h"

namespace plovik {

eng::Ref<T_UI> T_UI::tui;

void T_UI::OnCreate() {
  tui = this;
  HideAll();
}

void T_UI::OnDestroyed() {
  if (tui == this) tui = nullptr;
}

void T_UI::HideAll() {
  for (auto& o : obj) {
    if (!o) continue;
    o->SetActive(false);
    // Dropping the target as well keeps an overlay that is shown later from still being tied to
    // the old one.
    if (auto* f = o->Get<FollowObject>()) f->attach = nullptr;
  }
  if (T_Move_UI::m) T_Move_UI::m->Stop();
  if (T_HighlightButton_UI::h) T_HighlightButton_UI::h->Stop();
  if (T_ShowPath_UI::sp) T_ShowPath_UI::sp->Stop();
}

bool T_UI::Interrupted() {
  if (const eng::Input* in = eng::Input::Current(); in && (in->TouchCount() > 0 || in->MouseButton())) return true;
  if (GameCam::gc && (GameCam::gc->autoZoom || (GameCam::gc->tp && GameCam::gc->tp->playing))) return true;
  return GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::pause;
}

}  // namespace plovik
