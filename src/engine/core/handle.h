#pragma once
// Generational handles: a reference is a slot and a generation, and reads as
// empty as soon as the thing it names is destroyed. Nothing in the game keeps a
// raw pointer to a scene object or component beyond one call; it keeps a Ref.

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace eng {

/// Identity of a tracked thing. index 0 is never used, so a default id is empty.
struct TrackedId {
  std::uint32_t index = 0;
  std::uint32_t generation = 0;
  friend bool operator==(TrackedId, TrackedId) = default;
};

/// Base of everything a Ref can name (scene objects and components).
/// Registers itself in a global slot table on construction and frees the slot
/// on destruction, which bumps the generation so older Refs read as empty.
class Tracked {
 public:
  Tracked();
  Tracked(const Tracked&) = delete;
  Tracked& operator=(const Tracked&) = delete;
  virtual ~Tracked();

  TrackedId Id() const { return id_; }

  /// The live object behind an id, or nullptr once it is gone.
  static Tracked* Resolve(TrackedId id);

 private:
  TrackedId id_;
};

/// A weak, typed reference. Converts from T* or T&; reads as null once the
/// target is destroyed (or, for scene objects, marked for destruction and freed).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}                                                      // NOLINT(google-explicit-constructor)
  Ref(T* p) : id_(p ? static_cast<const Tracked*>(p)->Id() : TrackedId{}) {}  // NOLINT
  Ref(T& p) : id_(static_cast<const Tracked&>(p).Id()) {}                     // NOLINT
  template <class U>
  requires std::is_base_of_v<T, U> Ref(const Ref<U>& other) : Ref(other.Get()) {}  // NOLINT

  T* Get() const { return static_cast<T*>(Tracked::Resolve(id_)); }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() { id_ = {}; }
  TrackedId Id() const { return id_; }

  /// Checked downcast; empty when the target is gone or of another type.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(Get()));
  }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }

 private:
  TrackedId id_;
};

/// Removes entries that have gone empty, keeping the order of the rest.
template <class T>
void PruneDead(std::vector<Ref<T>>& list) {
  std::erase_if(list, [](const Ref<T>& r) { return !r; });
}

}  // namespace eng
