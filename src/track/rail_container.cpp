/*
 * Publishes the level's track parent through a static reference, and clears active helper objects,
 * recognised by name, out of the scene at start.
 */
#include "track/rail_container.h"

#include "engine/core/world.h"

#include <string_view>

namespace plovik {

eng::Ref<RailContainer> RailContainer::rc;

eng::Transform* RailContainer::Parent() { return rc ? &rc->GetTransform() : nullptr; }

void RailContainer::OnCreate() { rc = this; }

namespace {
bool IsHelperName(std::string_view name) {
  if (name.empty()) return false;
  // Whatever the last character is, it is dropped: GridSnap1 matches, while plain GridSnap becomes
  // GridSna and does not.
  name.remove_suffix(1);
  return name == "GridSnap" || name == "Inpoint";
}
}  // namespace

void IrrelevantRemover::OnStart() {
  std::vector<eng::Ref<eng::Object>> all;
  for (const auto& o : GetWorld().Objects()) all.emplace_back(o.get());
  for (int i = static_cast<int>(all.size()) - 1; i >= 0; --i) {
    eng::Object* o = all[i].Get();
    if (o && o->ActiveInHierarchy() && IsHelperName(o->Name())) eng::Destroy(*o);
  }
}

}  // namespace plovik
