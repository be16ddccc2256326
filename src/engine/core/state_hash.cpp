/*
 * Folds values byte by byte into a 64-bit FNV-1a hash; the Add overloads all end in the integer
 * one, and the order of calls matters.
 */
#include "engine/core/state_hash.h"

#include "engine/core/world.h"

#include <cmath>

namespace eng {

void StateHasher::Add(std::uint64_t v) {
  for (int i = 0; i < 8; ++i) {
    h_ ^= (v >> (i * 8)) & 0xffu;
    h_ *= 0x100000001b3ull;
  }
}

void StateHasher::Add(float v) {
  // llround has no defined result for NaN or infinity, so they share one marker.
  if (!std::isfinite(v)) {
    Add(std::uint64_t{0xdeadbeefull});
    return;
  }
  Add(static_cast<std::int64_t>(std::llround(static_cast<double>(v) * 1024.0)));
}

void StateHasher::Add(glm::vec3 v) {
  Add(v.x);
  Add(v.y);
  Add(v.z);
}

void StateHasher::Add(std::string_view s) {
  // The length goes first, so "ab", "c" and "a", "bc" feed different bytes.
  Add(static_cast<std::uint64_t>(s.size()));
  for (char c : s) Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
}

std::uint64_t HashWorld(const World& world) {
  StateHasher h;
  for (const auto& o : world.Objects()) {
    // Objects awaiting destruction count as gone already.
    if (o->IsMarkedForDestruction()) continue;
    h.Add(std::string_view(o->Name()));
    h.Add(o->ActiveInHierarchy());
    const Transform& t = o->GetTransform();
    h.Add(t.Position());
    h.Add(t.Rotation() * glm::vec3(1, 0, 0));
    h.Add(static_cast<std::uint64_t>(o->Components().size()));
  }
  return h.Value();
}

}  // namespace eng
