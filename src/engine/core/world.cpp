/*
 * Drives the life of every object and component: creation, start, tick, destruction and scene
 * changes. An attached component passes through UpdateLive, which creates it, keeps its live flag
 * and queues it for starting; changes of that flag feed the sorted list that the tick and GUI
 * passes walk. Destroy only sets flags, and FreeDoomed later runs the hooks and frees memory,
 * normally at the end of the frame. Hooks may create or destroy things while a loop is running, so
 * loops around them use indexes, swapped-out batches or Ref handles that turn null when their
 * target is gone.
 */
#include "engine/core/world.h"

#include <algorithm>
#include <cassert>

namespace eng {
namespace {

World* gCurrent = nullptr;

std::unordered_map<std::type_index, int>& OrderTable() {
  static std::unordered_map<std::type_index, int> table;
  return table;
}

}  // namespace

World::World() {
  assert(!gCurrent);
  gCurrent = this;
}

World::~World() {
  // Destroy hooks run while gCurrent still points here.
  Clear();
  gCurrent = nullptr;
}

void World::SetOrder(std::type_index type, int order) { OrderTable()[type] = order; }

int World::OrderOf(std::type_index type) {
  const auto& t = OrderTable();
  auto it = t.find(type);
  return it == t.end() ? 0 : it->second;
}

// --- objects ---------------------------------------------------------------

void World::Register(std::unique_ptr<Object> o) { objects_.push_back(std::move(o)); }

Object& World::Create(std::string name, Transform* parent) {
  auto owned = std::make_unique<Object>(*this, std::move(name));
  Object& o = *owned;
  // Children follow their parent's scene, so those under a kept object, with a negative index,
  // also survive SwapScene.
  o.sceneIndex_ = parent ? parent->Owner().sceneIndex_ : activeScene_;
  Register(std::move(owned));
  if (parent) {
    o.transform_.SetParent(parent, false);  // also settles the active state
  } else {
    o.RefreshActive(true);
  }
  return o;
}

Object& World::Instantiate(const Template& t, Transform* parent) {
  // Opened before the build, so fields can be set first; on return its destructor creates the
  // components, unless an outer assembly is open.
  Assembly assembly(*this);
  Object& root = Create(t.name, parent);
  if (t.build) t.build(root);
  return root;
}

World::Assembly::Assembly(World& w) : world_(w) { ++world_.assemblyDepth_; }

World::Assembly::~Assembly() {
  // The depth is already 0 during the flush, so a component added by an OnCreate is created at
  // once unless that hook opens its own assembly.
  if (--world_.assemblyDepth_ == 0) world_.FlushCreation();
}

void World::SortByOrder(std::vector<Ref<Component>>& batch) {
  std::stable_sort(batch.begin(), batch.end(), [](const Ref<Component>& a, const Ref<Component>& b) {
    const Component* pa = a.Get();
    const Component* pb = b.Get();
    if (!pa || !pb) return pa != nullptr;
    if (pa->order_ != pb->order_) return pa->order_ < pb->order_;
    return pa->sequence_ < pb->sequence_;
  });
}

void World::FlushCreation() {
  while (!pendingCreate_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingCreate_);
    SortByOrder(batch);
    // A component queued twice is created once, as UpdateLive finds created_ set the second time.
    for (auto& r : batch)
      if (Component* c = r.Get()) UpdateLive(*c);
  }
}

void World::ComponentAttached(Component& c) {
  c.sequence_ = nextSequence_++;
  UpdateLive(c);
}

void World::Create(Component& c) {
  // Set first, so a call back into UpdateLive from OnCreate does not create it again.
  c.created_ = true;
  c.OnCreate();
}

void World::UpdateLive(Component& c) {
  const bool eligible = c.enabled_ && !c.doomed_ && c.object_->activeInHierarchy_ && !c.object_->doomed_;
  if (eligible && !c.created_) {
    if (assemblyDepth_ > 0) {
      pendingCreate_.emplace_back(c);
      return;
    }
    Ref<Component> alive(c);
    Create(c);
    if (!alive) return;  // its creation destroyed it at once
    // OnCreate may have changed the state; fall through and re-evaluate.
  }
  const bool live = c.created_ && c.enabled_ && !c.doomed_ && c.object_->activeInHierarchy_ && !c.object_->doomed_;
  if (live == c.live_) return;
  // Stored before the hooks run, so a nested UpdateLive compares against the new state.
  c.live_ = live;
  LiveChanged(live ? &c : nullptr);
  if (live) {
    // A component switched off and on before its start is queued twice; started_ stops the second
    // OnStart.
    if (!c.started_) pendingStart_.emplace_back(c);
    c.OnEnabled();
  } else {
    c.OnDisabled();
  }
}

void World::LiveChanged(Component* nowLive) {
  tickListDirty_ = true;
  ++liveVersion_;
  // Leaving components need no entry, since the merge drops whatever is no longer live.
  if (nowLive && !tickListWhole_) tickAdded_.emplace_back(*nowLive);
}

void World::Destroy(Object& o) {
  if (o.doomed_) return;
  ++liveVersion_;
  // Components keep live_ set until their hooks run, so RunTickPhase also tests the doomed flags.
  o.Walk(true, [](Object& x) {
    x.doomed_ = true;
    return true;
  });
  haveDoomed_ = true;
}

void World::Destroy(Component& c) {
  if (c.doomed_) return;
  ++liveVersion_;
  c.doomed_ = true;
  haveDoomed_ = true;
}

void World::RunDestroyHook(Component& c) {
  if (c.destroyedHookRan_) return;
  // Set before any hook, so destruction triggered again from inside one cannot repeat it.
  c.destroyedHookRan_ = true;
  if (c.live_) {
    c.live_ = false;
    LiveChanged();
    c.OnDisabled();
  }
  if (c.created_) c.OnDestroyed();
}

void World::DestroyImmediate(Object& o) {
  std::vector<Ref<Object>> subtree;
  o.Walk(true, [&subtree](Object& x) {
    x.doomed_ = true;
    subtree.emplace_back(x);
    return true;
  });
  for (auto& r : subtree)
    if (Object* x = r.Get())
      for (std::size_t k = 0; k < x->components_.size(); ++k) RunDestroyHook(*x->components_[k]);
  Object* root = subtree.front().Get();
  if (!root) return;  // a hook already freed it
  Transform* parent = root->transform_.Parent();
  if (parent) parent->DetachChild(&root->transform_);
  // Only this subtree goes; other marked objects still wait for FreeDoomed.
  std::erase_if(objects_, [&subtree](const std::unique_ptr<Object>& x) {
    return x->doomed_ &&
           std::any_of(subtree.begin(), subtree.end(), [&x](const Ref<Object>& r) { return r == x.get(); });
  });
  LiveChanged();
}

void World::DestroyImmediate(Component& c) {
  Ref<Component> r(c);
  c.doomed_ = true;
  RunDestroyHook(c);
  // The hook may already have freed the component, and c must not be used then.
  if (!r) return;
  std::erase_if(r->object_->components_, [&c](const std::unique_ptr<Component>& x) { return x.get() == &c; });
  LiveChanged();
}

void World::FreeDoomed() {
  // Hooks first, for everything that is going, until no hook dooms more.
  for (bool again = true; again;) {
    // A hook can doom something at a lower index that this pass has left behind, so passes repeat
    // until one runs no hook.
    again = false;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
      Object& o = *objects_[i];
      for (std::size_t k = 0; k < o.components_.size(); ++k) {
        Component& c = *o.components_[k];
        if ((o.doomed_ || c.doomed_) && !c.destroyedHookRan_) {
          RunDestroyHook(c);
          again = true;
        }
      }
    }
  }
  haveDoomed_ = false;
  // Then free: components of surviving objects, then whole objects.
  for (auto& o : objects_) {
    if (o->doomed_) continue;
    std::erase_if(o->components_, [](const std::unique_ptr<Component>& c) { return c->doomed_; });
  }
  for (auto& o : objects_) {
    if (!o->doomed_) continue;
    Transform* parent = o->transform_.Parent();
    // Parents are read before any object is freed. A doomed parent goes too, so its list needs no
    // repair.
    if (parent && !parent->Owner().doomed_) parent->DetachChild(&o->transform_);
  }
  std::erase_if(objects_, [](const std::unique_ptr<Object>& o) { return o->doomed_; });
  LiveChanged();
}

Object* World::FindObject(std::string_view name) const {
  for (const auto& o : objects_)
    if (!o->doomed_ && o->ActiveInHierarchy() && o->Name() == name) return o.get();
  return nullptr;
}

// --- scenes ----------------------------------------------------------------

void World::RegisterScene(int index, SceneDef def) { scenes_[index] = std::move(def); }

// A negative index withdraws a pending request.
void World::LoadScene(int index) { pendingScene_ = index; }

const std::string& World::ActiveSceneName() const {
  static const std::string kNone;
  auto it = scenes_.find(activeScene_);
  return it == scenes_.end() ? kNone : it->second.name;
}

void World::SubscribeSceneLoaded(Tracked& owner, std::function<void(int)> fn) {
  sceneHooks_.push_back({Ref<Tracked>(owner), std::move(fn)});
}

void World::SwapScene(int index) {
  auto it = scenes_.find(index);
  // An unknown index leaves the current scene as it is.
  if (it == scenes_.end()) return;
  // Unload: every hook of the old scene runs while the old scene is still the
  // active one and nothing has been freed.
  unloading_ = true;
  for (auto& o : objects_)
    if (o->sceneIndex_ >= 0) Destroy(*o);
  FreeDoomed();
  unloading_ = false;
  // Must precede build, since Create stamps new root objects with activeScene_.
  activeScene_ = index;
  {
    Assembly assembly(*this);
    it->second.build(*this);
  }
  std::erase_if(sceneHooks_, [](const SceneHook& h) { return !h.owner; });
  // The size is read on each pass, so a hook added here is called for this load too.
  for (std::size_t i = 0; i < sceneHooks_.size(); ++i) {
    if (!sceneHooks_[i].owner) continue;
    auto fn = sceneHooks_[i].fn;  // a hook may subscribe more
    fn(index);
  }
}

// --- frame -----------------------------------------------------------------

void World::RunStartPhase() {
  // Components queued by an OnStart are started in this same phase.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    SortByOrder(batch);
    for (auto& r : batch) {
      Component* c = r.Get();
      // One that is not live is dropped, and UpdateLive queues it again when it turns live.
      if (!c || c->started_ || !c->live_) continue;
      c->started_ = true;
      c->OnStart();
    }
  }
}

// Creation numbers are unique, so no two components have equal keys: a plain
// sort gives the one order there is, without a stable sort's merge buffer.
bool World::TicksBefore(const Component* a, const Component* b) {
  if (a->order_ != b->order_) return a->order_ < b->order_;
  return a->sequence_ < b->sequence_;
}

// The live components in order are the ones live at the last update that
// still are, and those turned live since that are live now (a component
// turned off and on again is in both: one key, so the two copies meet).
// A handful of changes a frame then costs a merge, not a walk and a sort of
// every component.
void World::UpdateTickOrder() {
  tickList_.clear();
  if (tickListWhole_ || tickAdded_.size() > tickOrder_.size()) {
    for (auto& o : objects_)
      for (auto& c : o->components_)
        if (c->live_) tickList_.push_back(c.get());
    std::sort(tickList_.begin(), tickList_.end(), TicksBefore);
    tickOrder_.assign(tickList_.begin(), tickList_.end());
  } else {
    for (const auto& r : tickAdded_)
      if (Component* c = r.Get(); c && c->live_) tickList_.push_back(c);
    std::sort(tickList_.begin(), tickList_.end(), TicksBefore);
    tickMerged_.clear();
    auto added = tickList_.begin();
    for (const auto& r : tickOrder_) {
      Component* c = r.Get();
      if (!c || !c->live_) continue;
      // Old keys 1 and 4 with additions 2 and 6 give 1, 2, 4 here, and 6 comes from the tail
      // insert. On equal keys the old entry goes first and its copy lands right after it.
      for (; added != tickList_.end() && TicksBefore(*added, c); ++added) tickMerged_.push_back(*added);
      tickMerged_.push_back(c);
    }
    tickMerged_.insert(tickMerged_.end(), added, tickList_.end());
    // unique removes only neighbours, which suffices because copies share one key.
    tickMerged_.erase(std::unique(tickMerged_.begin(), tickMerged_.end()), tickMerged_.end());
    tickOrder_.assign(tickMerged_.begin(), tickMerged_.end());
  }
  tickAdded_.clear();
  tickListWhole_ = false;
  tickListDirty_ = false;
}

void World::RunTickPhase() {
  // The order is refreshed only here, so what turns live during a tick waits until the next tick
  // phase.
  if (tickListDirty_) UpdateTickOrder();
  // Walk handles, not pointers: a tick may destroy anything at once.
  for (std::size_t i = 0; i < tickOrder_.size(); ++i) {
    Component* c = tickOrder_[i].Get();
    if (c && c->live_ && c->started_ && !c->doomed_ && !c->object_->doomed_) c->Tick();
  }
}

void World::RunEndOfFrame() {
  if (haveDoomed_) FreeDoomed();
  if (pendingScene_ >= 0) {
    const int index = pendingScene_;
    // Cleared before the swap, so a LoadScene made while the new scene builds is kept for the next
    // frame.
    pendingScene_ = -1;
    SwapScene(index);
  }
}

void World::RunFrame() {
  RunStartPhase();
  RunTickPhase();
  RunEndOfFrame();
}

void World::RunGuiPass() {
  // Uses the order from the last tick phase; started_ is not required.
  for (std::size_t i = 0; i < tickOrder_.size(); ++i) {
    Component* c = tickOrder_[i].Get();
    if (c && c->live_ && !c->doomed_) c->OnGuiPass();
  }
}

void World::DispatchContact(Object& a, Object& b, bool begin) {
  Ref<Object> ra(a);
  Ref<Object> rb(b);
  auto tell = [begin](Ref<Object> self, Ref<Object> other) {
    if (!self || !other) return;
    // A copy of handles, since a contact hook may add or remove components.
    std::vector<Ref<Component>> comps;
    for (auto& c : self->components_) comps.emplace_back(c.get());
    for (auto& rc : comps) {
      Component* c = rc.Get();
      if (!c || !c->live_ || !other) continue;
      if (begin)
        c->OnContactBegin(*other);
      else
        c->OnContactEnd(*other);
    }
  };
  tell(ra, rb);
  tell(rb, ra);
}

void World::Clear() {
  unloading_ = true;
  for (auto& o : objects_) Destroy(*o);
  FreeDoomed();
  unloading_ = false;
  // Emptied after FreeDoomed, whose hooks may still queue entries. Scene definitions and indexes
  // stay.
  pendingCreate_.clear();
  pendingStart_.clear();
  tickList_.clear();
  tickOrder_.clear();
  tickAdded_.clear();
  tickListWhole_ = true;
  tickListDirty_ = true;
  sceneHooks_.clear();
}

void Destroy(Object& o) { o.GetWorld().Destroy(o); }
void Destroy(Component& c) { c.GetWorld().Destroy(c); }

}  // namespace eng
