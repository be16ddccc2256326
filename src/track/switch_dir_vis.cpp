/*
 * Enables a marker's renderer while the game is in play and the switch has more than two
 * showMapping entries, and touches the renderer only when that answer changes.
 */
#include "track/switch_dir_vis.h"

#include "engine/render/mesh_renderer.h"
#include "shell/game_manager.h"
#include "track/switch.h"

namespace plovik {

void SwitchDirVis::OnCreate() {
  if (!mr) mr = GetObject().Get<eng::MeshRenderer>();
  if (!s && GetObject().Parent()) s = GetObject().Parent()->Get<Switch>();
  on_ = mr && mr->Enabled();
}

void SwitchDirVis::Tick() {
  bool play = GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play;
  bool want = play && s && s->showMapping.size() > 2;
  if (want == on_) return;
  on_ = want;
  if (mr) mr->SetEnabled(want);
}

}  // namespace plovik
