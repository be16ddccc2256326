#include "engine/core/handle.h"

#include <cassert>

namespace eng {
namespace {

struct Slot {
  Tracked* object = nullptr;
  std::uint32_t generation = 1;
  std::uint32_t nextFree = 0;
};

// Slot 0 is a sentinel so that a zero id never resolves.
struct SlotTable {
  std::vector<Slot> slots{Slot{}};
  std::uint32_t firstFree = 0;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Tracked::Tracked() {
  SlotTable& t = Table();
  std::uint32_t index = t.firstFree;
  if (index != 0) {
    t.firstFree = t.slots[index].nextFree;
  } else {
    index = static_cast<std::uint32_t>(t.slots.size());
    t.slots.emplace_back();
  }
  Slot& s = t.slots[index];
  s.object = this;
  id_ = {index, s.generation};
}

Tracked::~Tracked() {
  SlotTable& t = Table();
  Slot& s = t.slots[id_.index];
  assert(s.object == this);
  s.object = nullptr;
  ++s.generation;
  s.nextFree = t.firstFree;
  t.firstFree = id_.index;
}

Tracked* Tracked::Resolve(TrackedId id) {
  const SlotTable& t = Table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

}  // namespace eng
