/*
 * Links scene objects to their transforms and components. Hierarchy questions go to the Transform
 * and come back as owners, while changes of active or enabled state end in World::UpdateLive for
 * the components concerned.
 */
#include "engine/core/object.h"

#include "engine/core/world.h"

#include <mutex>
#include <unordered_map>

namespace eng {

int detail::ClassSlot(std::type_index type) {
  static std::mutex guard;
  static std::unordered_map<std::type_index, int> slots;
  std::lock_guard lock(guard);
  // The map's size before insertion is the next unused number, so classes get 0, 1, 2 and so on,
  // and a known class keeps its own.
  return slots.try_emplace(type, static_cast<int>(slots.size())).first->second;
}

Object::Object(World& world, std::string name) : world_(world), name_(std::move(name)), transform_(*this) {}

Object::~Object() = default;

Object* Object::Parent() const {
  Transform* p = transform_.Parent();
  return p ? &p->Owner() : nullptr;
}

Object& Object::Child(std::size_t i) const { return transform_.Child(i).Owner(); }

Object* Object::Find(std::string_view path) const {
  Transform* t = transform_.Find(path);
  return t ? &t->Owner() : nullptr;
}

void Object::KeepAcrossLoads() {
  Walk(true, [](Object& o) {
    o.sceneIndex_ = -1;
    return true;
  });
}

bool Object::IsDoomed(const Component& c) { return c.doomed_; }

void Object::Attach(std::unique_ptr<Component> c, std::type_index type) {
  Component& ref = *c;
  // These fields are set before ComponentAttached because that call can run the component's hooks,
  // which may use its object.
  ref.object_ = this;
  ref.type_ = type;
  ref.classSlot_ = detail::ClassSlot(type);
  ref.order_ = World::OrderOf(type);
  components_.push_back(std::move(c));
  world_.ComponentAttached(ref);
}

void Object::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  Object* p = Parent();
  RefreshActive(p ? p->activeInHierarchy_ : true);
}

void Object::RefreshActive(bool parentActive) {
  const bool now = parentActive && activeSelf_;
  // Children depend only on this combined value, so an unchanged one ends the descent: switching
  // off a child under an inactive parent touches nothing below it.
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  // Index loops: hooks may add components or children, or destroy this object.
  Ref<Object> self(this);
  for (std::size_t i = 0; self && i < components_.size(); ++i) world_.UpdateLive(*components_[i]);
  for (std::size_t i = 0; self && i < transform_.ChildCount(); ++i) transform_.Child(i).Owner().RefreshActive(now);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  object_->world_.UpdateLive(*this);
}

}  // namespace eng
