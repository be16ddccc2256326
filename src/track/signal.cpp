/*
 * Keeps the red or green state of a signal and shows it through state meshes and two lamp objects.
 * Toggle flips the state in play and tells the locomotives when it turns red, while Tick lights
 * the lamps on entering play and darkens them outside it. The signal enters the game manager's
 * list on creation and leaves it on destruction.
 */
#include "track/signal.h"

#include "construction/build_manager.h"
#include "engine/physics/collider.h"
#include "engine/render/mesh_renderer.h"
#include "menus/light_object.h"
#include "shell/accounting.h"
#include "shell/game_manager.h"
#include "toolkit/boom_box.h"
#include "track/signal_panel.h"
#include "trains/loco.h"
#include "trains/train_manager.h"

namespace plovik {

namespace {
bool InPlay() { return GameManager::gm && GameManager::gm->gameMode == GameManager::GameMode::play; }
}  // namespace

void Signal::OnCreate() {
  if (GameManager::gm) GameManager::gm->signals.emplace_back(this);
  lo = GetObject().GetInChildren<LightObject>(true);
}

void Signal::OnStart() {
  if (!bc) bc = GetObject().Get<eng::BoxCollider>();
  TF = &GetObject();
  SetStateMeshes(true);
}

// The look is recorded before the manager is checked, so ShowsRedMesh answers even when no mesh
// could be set.
void Signal::SetStateMeshes(bool redLook) {
  redMesh_ = redLook;
  if (!BuildManager::bm) return;
  for (auto& f : childFilter)
    if (f) f->mesh = redLook ? BuildManager::bm->signalRedMesh : BuildManager::bm->signalGreenMesh;
}

void Signal::Toggle() {
  if (InPlay()) {
    red = !red;
    SetStateMeshes(red);
    if (red && TrainManager::tm) {
      // Works on a copy, so a change to the manager's list during the calls cannot upset the loop.
      std::vector<eng::Ref<Loco>> locos = TrainManager::tm->locos;
      for (auto& l : locos)
        if (l) l->SignalToggleCheck(*this);
    }
    if (BoomBox::bb) BoomBox::bb->Play(BoomBox::SoundCategory::Clicks, GetTransform().Position());
  }
  if (r) r->SetActive(red);
  if (g) g->SetActive(!red);
}

void Signal::ToggleBC(bool val) {
  if (bc) bc->SetEnabled(val);
}

void Signal::Deselect() {
  if (SignalPanel::sp) SignalPanel::sp->Hide();
  if (BuildManager::bm) BuildManager::bm->currentSignal = nullptr;
}

void Signal::Tick() {
  bool gOn = g && g->ActiveSelf();
  bool rOn = r && r->ActiveSelf();
  if (InPlay()) {
    // With both lamps dark, one is lit from the stored state; once one is on, Toggle does the
    // switching.
    if (!gOn && !rOn) {
      if (red && r) r->SetActive(true);
      if (!red && g) g->SetActive(true);
    }
  } else if (gOn || rOn) {
    if (g) g->SetActive(false);
    if (r) r->SetActive(false);
  }
}

void Signal::OnDestroyed() {
  if (GameManager::gm) std::erase(GameManager::gm->signals, eng::Ref<Signal>(this));
  // A world being unloaded gives no refund; removing a single signal does.
  if (GetWorld().IsUnloading()) return;
  if (Accounting::acc) Accounting::acc->RefundObject(this);
}

}  // namespace plovik
