/*
 * Tests MajorTom::mt, which a running controller sets, and if it is empty enables the object's
 * MajorTom, Statistics and Localization components before activating its children.
 */
#include "shell/major_tom_trigger.h"

#include "shell/localization.h"
#include "shell/major_tom.h"
#include "shell/statistics.h"

namespace plovik {

void MajorTom_Trigger::OnCreate() {
  if (MajorTom::mt) return;
  eng::Object& self = GetObject();
  if (auto* c = self.Get<MajorTom>()) c->SetEnabled(true);
  if (auto* c = self.Get<Statistics>()) c->SetEnabled(true);
  if (auto* c = self.Get<Localization>()) c->SetEnabled(true);
  for (std::size_t i = 0; i < self.ChildCount(); ++i) self.Child(i).SetActive(true);
}

}  // namespace plovik
