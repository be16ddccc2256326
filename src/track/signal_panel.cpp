/*
 * Keeps a floating panel on the selected signal: Tick reads the selection from the build manager
 * and passes on that signal's object, or null without one, and Cancel asks the same manager for
 * the removal.
 */
#include "track/signal_panel.h"

#include "construction/build_manager.h"
#include "track/signal.h"

namespace plovik {

eng::Ref<SignalPanel> SignalPanel::sp;

void SignalPanel::OnCreate() {
  FloatingPanel::OnCreate();
  sp = this;
}

void SignalPanel::Show(eng::Object& g) { Open(g); }

void SignalPanel::Cancel() {
  if (BuildManager::bm) BuildManager::bm->RemoveSignalBuild();
}

void SignalPanel::Tick() {
  BuildManager* bm = BuildManager::bm.Get();
  bool selected = bm && bm->currentSignal;
  TickPanel(selected, selected ? &bm->currentSignal->GetObject() : nullptr);
}

}  // namespace plovik
