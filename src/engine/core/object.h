#pragma once
// Scene objects and their components.
//
// Lifetime of a component, in order:
//   OnCreate     immediately, the first time it is enabled on an object that is
//                active in the hierarchy (while a scene or template is being
//                assembled, at the end of the assembly, in execution order)
//   OnEnabled    after OnCreate, and each time it becomes active and enabled
//   OnStart      once, before its first Tick (deferred to the next frame's
//                start phase)
//   Tick         every frame while active and enabled, in execution order
//   OnDisabled   each time it stops being active and enabled
//   OnDestroyed  once, when destroyed (only if OnCreate ran)
// Destroy() takes effect at the end of the frame; DestroyImmediate() at once.
// Both may be called repeatedly and while lists of objects are being walked.

#include "engine/core/handle.h"
#include "engine/core/transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace eng {

class Component;
class Scene;
class World;

namespace detail {

/// A small number for each component class, handed out the first time one is
/// added: the index of that class in every type's table below.
int ClassSlot(std::type_index type);

/// c as a T, or nullptr. Whether a class converts to T is learnt once per
/// class and kept in a table indexed by the class's slot, so a look-up costs
/// an array read, and a hit a static cast where T derives from C.
template <class T, class C>
T* ComponentAs(C* c) {
  enum : signed char { kUnknown, kConverts, kDoesNot };
  const int slot = c->classSlot_;
  if (slot < 0) return dynamic_cast<T*>(c);
  thread_local std::vector<signed char> known;
  if (static_cast<std::size_t>(slot) >= known.size()) known.resize(static_cast<std::size_t>(slot) + 1, kUnknown);
  signed char& entry = known[static_cast<std::size_t>(slot)];
  if (entry == kUnknown) entry = dynamic_cast<T*>(c) ? kConverts : kDoesNot;
  if (entry == kDoesNot) return nullptr;
  if constexpr (std::is_base_of_v<C, T>)
    return static_cast<T*>(c);
  else
    return dynamic_cast<T*>(c);
}

}  // namespace detail

/// A scene object: a name, a layer, an active flag, a transform, components.
class Object final : public Tracked {
 public:
  Object(World& world, std::string name);
  ~Object() override;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  Transform& GetTransform() { return transform_; }
  const Transform& GetTransform() const { return transform_; }
  Object* Parent() const;
  World& GetWorld() const { return world_; }
  /// Scene number the object belongs to; -1 once kept across loads.
  int SceneIndex() const { return sceneIndex_; }
  /// Keeps this root object alive across scene loads.
  void KeepAcrossLoads();
  bool IsMarkedForDestruction() const { return doomed_; }

  /// Adds a component. Its OnCreate runs at once when this object is active
  /// in the hierarchy and no assembly is in progress.
  template <class T, class... Args>
  T& Add(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    Attach(std::move(c), std::type_index(typeid(T)));
    return ref;
  }

  template <class T>
  T* Get() const {
    for (const auto& c : components_)
      if (auto* p = detail::ComponentAs<T>(c.get()); p && !IsDoomed(*c)) return p;
    return nullptr;
  }
  template <class T>
  void GetAll(std::vector<T*>& out) const {
    for (const auto& c : components_)
      if (auto* p = detail::ComponentAs<T>(c.get()); p && !IsDoomed(*c)) out.push_back(p);
  }
  /// This object first, then its children depth first.
  template <class T>
  T* GetInChildren(bool includeInactive = false) {
    T* found = nullptr;
    Walk(includeInactive, [&](Object& o) {
      if (!found) found = o.Get<T>();
      return found == nullptr;
    });
    return found;
  }
  template <class T>
  std::vector<T*> GetAllInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    Walk(includeInactive, [&](Object& o) {
      o.GetAll(out);
      return true;
    });
    return out;
  }
  template <class T>
  T* GetInParent() {
    for (Object* o = this; o; o = o->Parent())
      if (T* p = o->Get<T>()) return p;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  /// Direct child by name, or a "/" separated path of names.
  Object* Find(std::string_view path) const;
  Object& Child(std::size_t i) const;
  std::size_t ChildCount() const { return transform_.ChildCount(); }

  /// Depth-first walk; visit returns false to stop descending into that branch.
  template <class F>
  void Walk(bool includeInactive, F&& visit) {
    if (!includeInactive && !activeInHierarchy_) return;
    if (!visit(*this)) return;
    // Index loop: a visit may add children.
    for (std::size_t i = 0; i < transform_.ChildCount(); ++i) transform_.Child(i).Owner().Walk(includeInactive, visit);
  }

 private:
  friend class World;
  friend class Component;
  friend class Transform;
  void Attach(std::unique_ptr<Component> c, std::type_index type);
  static bool IsDoomed(const Component& c);
  void RefreshActive(bool parentActive);

  World& world_;
  std::string name_;
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;  // set once placed in the world
  bool doomed_ = false;
  int sceneIndex_ = -1;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

/// Base of all behaviour. Subclasses override the hooks they need.
class Component : public Tracked {
 public:
  Component() = default;
  ~Component() override = default;

  Object& GetObject() const { return *object_; }
  Transform& GetTransform() const { return object_->GetTransform(); }
  World& GetWorld() const { return object_->GetWorld(); }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool IsActiveAndEnabled() const { return live_; }
  bool Created() const { return created_; }
  bool Started() const { return started_; }
  /// Execution order: lower runs earlier, both at creation and each frame.
  int Order() const { return order_; }

 protected:
  virtual void OnCreate() {}
  virtual void OnEnabled() {}
  virtual void OnStart() {}
  virtual void Tick() {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}
  /// Immediate-mode drawing pass, once per drawn frame (screen fades, adverts).
  virtual void OnGuiPass() {}
  /// Physics contacts between this object's colliders and another object's.
  virtual void OnContactBegin(Object& /*other*/) {}
  virtual void OnContactEnd(Object& /*other*/) {}

 private:
  friend class Object;
  friend class World;
  template <class T, class C>
  friend T* detail::ComponentAs(C* c);
  Object* object_ = nullptr;
  std::type_index type_ = std::type_index(typeid(void));
  int order_ = 0;
  std::uint64_t sequence_ = 0;  // creation order, for stable sorting
  int classSlot_ = -1;          // see detail::ClassSlot
  bool enabled_ = true;
  bool live_ = false;  // active and enabled, OnEnabled delivered
  bool created_ = false;
  bool started_ = false;
  bool doomed_ = false;
  bool destroyedHookRan_ = false;
};

}  // namespace eng
