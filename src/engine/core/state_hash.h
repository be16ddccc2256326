#pragma once
// A hash of the world's visible state: which objects exist, their names,
// active flags and placements, plus whatever components add. Two runs with
// one seed and one script must give one hash.

#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

namespace eng {

class World;

class StateHasher {
 public:
  void Add(std::uint64_t v);
  void Add(std::int64_t v) { Add(static_cast<std::uint64_t>(v)); }
  void Add(int v) { Add(static_cast<std::uint64_t>(static_cast<std::int64_t>(v))); }
  void Add(bool v) { Add(static_cast<std::uint64_t>(v)); }
  /// Quantised to 1/1024 so that harmless rounding differences do not count.
  void Add(float v);
  void Add(glm::vec3 v);
  void Add(std::string_view s);
  std::uint64_t Value() const { return h_; }

 private:
  std::uint64_t h_ = 0xcbf29ce484222325ull;
};

/// Hash of every live object of the world, in world order.
std::uint64_t HashWorld(const World& world);

}  // namespace eng
