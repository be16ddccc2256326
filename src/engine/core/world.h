#pragma once
// The world owns every scene object, runs the frame's component phases and
// swaps numbered scenes. One world exists per run of the game.

#include "engine/core/object.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace eng {

/// A recipe for an object hierarchy: it fills the given fresh root. Templates
/// stand in for authored prefabs: fields are set before any OnCreate runs.
struct Template {
  std::string name;
  std::function<void(Object& root)> build;
  explicit operator bool() const { return static_cast<bool>(build); }
};

/// A numbered scene: a name and the function that assembles its objects.
struct SceneDef {
  std::string name;
  std::function<void(World&)> build;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // --- objects -------------------------------------------------------------
  /// A new empty object in the active scene, under parent if given.
  Object& Create(std::string name, Transform* parent = nullptr);
  /// Builds a template under parent and runs the creation of its components.
  Object& Instantiate(const Template& t, Transform* parent = nullptr);
  /// Marks for destruction at the end of the frame. Repeatable.
  void Destroy(Object& o);
  void Destroy(Component& c);
  /// Destroys at once: hooks run now, then memory is freed.
  void DestroyImmediate(Object& o);
  void DestroyImmediate(Component& c);

  const std::vector<std::unique_ptr<Object>>& Objects() const { return objects_; }
  /// Changes whenever a component starts or stops being active and enabled, or
  /// anything is marked for destruction or freed: lists of live components
  /// gathered at one value hold the same components, in the same order, until
  /// it changes.
  std::uint64_t LiveVersion() const { return liveVersion_; }
  /// First active root-level or nested object with this name.
  Object* FindObject(std::string_view name) const;
  template <class T>
  T* FindComponent(bool includeInactive = false) const {
    for (const auto& o : objects_) {
      if (o->doomed_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
      if (T* c = o->Get<T>()) return c;
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> FindComponents(bool includeInactive = false) const {
    std::vector<T*> out;
    for (const auto& o : objects_) {
      if (o->doomed_ || (!includeInactive && !o->ActiveInHierarchy())) continue;
      o->GetAll(out);
    }
    return out;
  }

  // --- assembly ------------------------------------------------------------
  /// While an assembly is open, added components wait; when the outermost one
  /// closes they are created in execution order, then creation order.
  class Assembly {
   public:
    explicit Assembly(World& w);
    ~Assembly();
    Assembly(const Assembly&) = delete;
    Assembly& operator=(const Assembly&) = delete;

   private:
    World& world_;
  };

  // --- scenes --------------------------------------------------------------
  void RegisterScene(int index, SceneDef def);
  /// Requests a scene; the swap happens at the end of the frame. A second
  /// request in the same frame replaces the first.
  void LoadScene(int index);
  bool SceneLoadPending() const { return pendingScene_ >= 0; }
  int ActiveSceneIndex() const { return activeScene_; }
  /// True while the old scene's destroy hooks run (skip cascades and refunds).
  bool IsUnloading() const { return unloading_; }
  const std::string& ActiveSceneName() const;
  /// Called after each scene load (after creation, before the first start
  /// phase) for as long as owner lives.
  void SubscribeSceneLoaded(Tracked& owner, std::function<void(int)> fn);

  // --- execution order -----------------------------------------------------
  /// Lower runs earlier. Types without an entry run at 0.
  static void SetOrder(std::type_index type, int order);
  template <class T>
  static void SetOrder(int order) {
    SetOrder(std::type_index(typeid(T)), order);
  }
  static int OrderOf(std::type_index type);

  // --- frame ---------------------------------------------------------------
  /// One frame: start phase, tick phase, then the end of frame (destruction,
  /// scene swap). The clock must already be sampled.
  void RunFrame();
  /// Runs the start phase and ticks only (tests that drive phases by hand).
  void RunStartPhase();
  void RunTickPhase();
  void RunEndOfFrame();
  /// Immediate-mode drawing pass of every live component.
  void RunGuiPass();
  /// Physics calls this for contacts; both objects hear about it.
  void DispatchContact(Object& a, Object& b, bool begin);
  /// Tears down everything, kept objects included.
  void Clear();

 private:
  friend class Object;
  friend class Component;
  void Register(std::unique_ptr<Object> o);
  void ComponentAttached(Component& c);
  void UpdateLive(Component& c);
  /// nowLive: the component that has just turned live, if that is the change.
  void LiveChanged(Component* nowLive = nullptr);
  /// Brings the tick order up to date with the live components.
  void UpdateTickOrder();
  /// Execution order, then creation order.
  static bool TicksBefore(const Component* a, const Component* b);
  void Create(Component& c);
  void RunDestroyHook(Component& c);
  void FreeDoomed();
  void SwapScene(int index);
  void FlushCreation();
  /// Execution order, then creation order; gone entries last.
  static void SortByOrder(std::vector<Ref<Component>>& batch);

  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Ref<Component>> pendingCreate_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Component*> tickList_;    // scratch for UpdateTickOrder
  std::vector<Component*> tickMerged_;  // scratch for UpdateTickOrder
  std::vector<Ref<Component>> tickOrder_;
  /// Turned live since the tick order was last brought up to date.
  std::vector<Ref<Component>> tickAdded_;
  bool unloading_ = false;
  bool tickListDirty_ = true;
  bool tickListWhole_ = true;  // the next update walks every object
  std::uint64_t liveVersion_ = 1;
  int assemblyDepth_ = 0;
  bool haveDoomed_ = false;
  std::uint64_t nextSequence_ = 1;
  std::map<int, SceneDef> scenes_;
  int activeScene_ = -1;
  int pendingScene_ = -1;
  struct SceneHook {
    Ref<Tracked> owner;
    std::function<void(int)> fn;
  };
  std::vector<SceneHook> sceneHooks_;
};

/// Shorthand for destroying through the world the object belongs to.
void Destroy(Object& o);
void Destroy(Component& c);

}  // namespace eng
