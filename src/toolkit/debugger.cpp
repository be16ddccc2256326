/*
 * Publishes the instance that started last and matches listed objects by identity, skipping empty
 * entries.
 */
#include "toolkit/debugger.h"

namespace plovik {

eng::Ref<Debugger> Debugger::d;

void Debugger::OnStart() { d = this; }

bool Debugger::IsDebugObject(const eng::Object* g) const {
  for (const auto& o : debugGO)
    if (o && o.Get() == g) return true;
  return false;
}

}  // namespace plovik
