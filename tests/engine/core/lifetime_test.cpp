/*
 * Checks the order and timing of component hooks by driving a World through creation, frames,
 * scene loads and destruction. Probe writes one line per hook into the shared gLog, and most tests
 * compare that log, or a count of its lines, with what they expect. On an active object outside an
 * Assembly, creation and enabling show up inside Add, while starts and ticks need RunFrame. Tests
 * of deferred destruction and scene changes call RunEndOfFrame before they read the result. Ref
 * handles tell whether an object still exists, where a plain reference would dangle.
 */
#include "engine/core/clock.h"
#include "engine/core/world.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <tuple>
#include <vector>

namespace {

using eng::Object;
using eng::Ref;
using eng::World;

// Shared by all probes of all tests, so SetUp empties it; hooks that run during TearDown may still
// append to it.
std::vector<std::string> gLog;

// Records every hook it receives, tagged with its name.
class Probe : public eng::Component {
 public:
  explicit Probe(std::string tag) : tag_(std::move(tag)) {}
  // Optional callbacks, tested before each call. The hook logs first and calls second, so whatever
  // a callback sets off appears after the hook's own line.
  std::function<void(Probe&)> onCreate, onTick, onDestroyed, onStart;

 protected:
  void OnCreate() override {
    gLog.push_back(tag_ + ".create");
    if (onCreate) onCreate(*this);
  }
  void OnEnabled() override { gLog.push_back(tag_ + ".enable"); }
  void OnStart() override {
    gLog.push_back(tag_ + ".start");
    if (onStart) onStart(*this);
  }
  void Tick() override {
    gLog.push_back(tag_ + ".tick");
    if (onTick) onTick(*this);
  }
  void OnDisabled() override { gLog.push_back(tag_ + ".disable"); }
  void OnDestroyed() override {
    gLog.push_back(tag_ + ".destroy");
    if (onDestroyed) onDestroyed(*this);
  }

 private:
  std::string tag_;
};

// A separate type is needed because execution order is set per class, not per component.
class Early : public Probe {
 public:
  using Probe::Probe;
};
class Late : public Probe {
 public:
  using Probe::Probe;
};

class LifetimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gLog.clear();
    // Lower numbers run first: Early at -10, then plain Probe, then Late at 10. The setting is
    // static, not part of the fixture's world.
    World::SetOrder<Early>(-10);
    World::SetOrder<Late>(10);
  }
  void TearDown() override { world.Clear(); }
  World world;
};

TEST_F(LifetimeTest, CreationIsImmediateAndStartWaitsForTheNextFrame) {
  Object& o = world.Create("a");
  o.Add<Probe>("a");
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.create", "a.enable"}));
  world.RunFrame();
  world.RunFrame();
  // Two frames give one start and two ticks: the start comes just before the first tick and is not
  // repeated.
  EXPECT_EQ(gLog, (std::vector<std::string>{"a.create", "a.enable", "a.start", "a.tick", "a.tick"}));
}

TEST_F(LifetimeTest, AssemblyCreatesInExecutionOrderThenInsertionOrder) {
  {
    // Holds back the hooks of everything added while it lives; leaving the block releases them,
    // hence the extra braces.
    World::Assembly assembly(world);
    world.Create("1").Add<Late>("late");
    world.Create("2").Add<Probe>("mid1");
    world.Create("3").Add<Early>("early");
    world.Create("4").Add<Probe>("mid2");
    EXPECT_TRUE(gLog.empty());
  }
  // Create and enable run as a pair for each component, rather than all creates before all
  // enables. The late probe was added first yet comes last, and mid1 precedes mid2 only because it
  // was added earlier.
  EXPECT_EQ(gLog, (std::vector<std::string>{"early.create", "early.enable", "mid1.create", "mid1.enable", "mid2.create",
                                            "mid2.enable", "late.create", "late.enable"}));
  gLog.clear();
  world.RunFrame();
  // All pending starts finish before the first tick, so a Tick can rely on what the Start of a
  // later component has set up.
  EXPECT_EQ(gLog, (std::vector<std::string>{"early.start", "mid1.start", "mid2.start", "late.start", "early.tick",
                                            "mid1.tick", "mid2.tick", "late.tick"}));
}

TEST_F(LifetimeTest, InactiveObjectsAreNotCreatedUntilActivated) {
  Object& parent = world.Create("p");
  parent.SetActive(false);
  // The child's own active flag is never touched; it counts as inactive through its parent alone.
  Object& child = world.Create("c", &parent.GetTransform());
  child.Add<Probe>("c");
  world.RunFrame();
  EXPECT_TRUE(gLog.empty());
  // The held-back create runs inside SetActive, with no frame needed in between.
  parent.SetActive(true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"c.create", "c.enable"}));
  parent.SetActive(false);
  EXPECT_EQ(gLog.back(), "c.disable");
}

TEST_F(LifetimeTest, EnablingADisabledComponentCreatesIt) {
  Object& o = world.Create("o");
  {
    // Without the Assembly, Add would run the create hook before SetEnabled(false) could prevent
    // it.
    World::Assembly assembly(world);
    o.Add<Probe>("p").SetEnabled(false);
  }
  EXPECT_TRUE(gLog.empty());
  o.Get<Probe>()->SetEnabled(true);
  EXPECT_EQ(gLog, (std::vector<std::string>{"p.create", "p.enable"}));
}

TEST_F(LifetimeTest, ACreationHookMayDeactivateItsOwnObject) {
  Object& o = world.Create("o");
  auto& p = o.Add<Probe>("p");
  (void)p;
  gLog.clear();
  Object& q = world.Create("q");
  {
    // Delays the create hook until the callback below has been assigned; a plain Add would fire it
    // too early.
    World::Assembly assembly(world);
    auto& selfHiding = q.Add<Probe>("q");
    selfHiding.onCreate = [](Probe& self) { self.GetObject().SetActive(false); };
  }
  // The object is already inactive when OnCreate returns, so enable is skipped, and no disable is
  // logged because it was never enabled.
  EXPECT_EQ(gLog, (std::vector<std::string>{"q.create"}));
  world.RunFrame();
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "q.tick"), 0);
}

TEST_F(LifetimeTest, DeferredDestructionRunsHooksAtFrameEndAndEmptiesHandles) {
  Object& o = world.Create("o");
  Ref<Probe> p = &o.Add<Probe>("p");
  Ref<Object> ro = o;
  world.RunFrame();
  gLog.clear();
  world.Destroy(o);
  world.Destroy(o);  // repeatable
  EXPECT_TRUE(ro);   // still there until the frame ends
  world.RunEndOfFrame();
  // Two Destroy calls still give one disable and one destroy, in that order.
  EXPECT_EQ(gLog, (std::vector<std::string>{"p.disable", "p.destroy"}));
  EXPECT_FALSE(ro);
  EXPECT_FALSE(p);
  EXPECT_EQ(p.Get(), nullptr);
}

TEST_F(LifetimeTest, ImmediateDestructionDuringATickIsSafe) {
  // Three tickers; the first destroys the other two at once.
  Object& a = world.Create("a");
  Object& b = world.Create("b");
  Object& c = world.Create("c");
  // Handles rather than references go into the callback, since it has to find out on any later
  // tick that b and c are gone.
  Ref<Object> rb = b;
  Ref<Object> rc = c;
  auto& pa = a.Add<Probe>("a");
  b.Add<Probe>("b");
  c.Add<Probe>("c");
  pa.onTick = [&world = world, rb, rc](Probe&) {
    if (rb) world.DestroyImmediate(*rb);
    if (rc) world.DestroyImmediate(*rc);
  };
  world.RunFrame();
  EXPECT_FALSE(rb);
  EXPECT_FALSE(rc);
  // Both were due later in the same frame, so the tick loop has to cope with entries vanishing
  // ahead of the one it is running.
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "b.tick"), 0);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "c.tick"), 0);
  EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "b.destroy"), 1);
}

TEST_F(LifetimeTest, DestroyingAParentTakesItsChildrenAndDestroyHooksMayDestroyMore) {
  Object& root = world.Create("root");
  Object& child = world.Create("child", &root.GetTransform());
  Object& other = world.Create("other");
  Ref<Object> rother = other;
  // Starts a chain: root takes child along, and child's destroy hook then queues an object outside
  // the hierarchy.
  child.Add<Probe>("child").onDestroyed = [rother](Probe& self) {
    if (rother) self.GetWorld().Destroy(*rother);
  };
  other.Add<Probe>("other");
  world.Destroy(root);
  // One call has to handle destruction requested while it is already running; otherwise other
  // would outlive it and the object count would not be 0.
  world.RunEndOfFrame();
  EXPECT_FALSE(rother);
  EXPECT_EQ(world.Objects().size(), 0u);
}

TEST_F(LifetimeTest, SceneUnloadRunsEveryHookBeforeFreeingAndKeepsKeptObjects) {
  std::vector<bool> peerAliveAtHook;
  int loadedNotices = 0;
  world.RegisterScene(1, {"One", [&](World& w) {
                            Object& a = w.Create("a");
                            Object& b = w.Create("b");
                            Ref<Object> rb = b;
                            // Asks whether the peer still exists while this hook runs. The vector
                            // is a local captured by reference, so both probes must be gone before
                            // the test body ends, which the second load ensures.
                            a.Add<Probe>("a").onDestroyed = [&, rb](Probe&) { peerAliveAtHook.push_back(bool(rb)); };
                            Ref<Object> ra = a;
                            b.Add<Probe>("b").onDestroyed = [&, ra](Probe&) { peerAliveAtHook.push_back(bool(ra)); };
                          }});
  world.RegisterScene(2, {"Two", [](World& w) { w.Create("c"); }});
  Object& kept = world.Create("kept");
  kept.KeepAcrossLoads();
  world.SubscribeSceneLoaded(kept, [&](int) { ++loadedNotices; });
  world.LoadScene(1);
  world.RunEndOfFrame();
  EXPECT_EQ(world.ActiveSceneName(), "One");
  world.LoadScene(2);
  world.RunEndOfFrame();
  // Freeing each object straight after its own hook would give true, then false. Two trues mean
  // that both hooks ran before either object was freed.
  EXPECT_EQ(peerAliveAtHook, (std::vector<bool>{true, true}));
  EXPECT_EQ(world.ActiveSceneIndex(), 2);
  EXPECT_NE(world.FindObject("kept"), nullptr);
  EXPECT_EQ(world.FindObject("a"), nullptr);
  // One notice per load: the subscription belongs to kept, so it survives the change from scene 1
  // to scene 2.
  EXPECT_EQ(loadedNotices, 2);
}

TEST_F(LifetimeTest, SingletonFieldReadsEmptyAfterItsSceneIsGone) {
  // Static storage lets the scene callback below assign it without a capture.
  static Ref<Probe> instance;
  world.RegisterScene(1, {"One", [](World& w) { instance = &w.Create("m").Add<Probe>("m"); }});
  world.RegisterScene(2, {"Two", [](World&) {}});
  world.LoadScene(1);
  world.RunEndOfFrame();
  EXPECT_TRUE(instance);
  world.LoadScene(2);
  world.RunEndOfFrame();
  EXPECT_FALSE(instance);
}

struct Configured : eng::Component {
  int value = 0;
  // Starts at -1 so that a hook that never ran differs from one that saw the default value 0.
  int seenAtCreate = -1;
  void OnCreate() override { seenAtCreate = value; }
};

TEST_F(LifetimeTest, InstantiatedTemplateSetsFieldsBeforeCreation) {
  eng::Template t{"thing", [](Object& root) {
                    root.Add<Configured>().value = 7;
                    Object& child = root.GetWorld().Create("part", &root.GetTransform());
                    child.Add<Configured>().value = 3;
                  }};
  // The template's function fills in the fields before any create hook runs. If Add created at
  // once here, seenAtCreate would be 0 instead of 7 for the root and 3 for the part.
  Object& made = world.Instantiate(t);
  EXPECT_EQ(made.Name(), "thing");
  EXPECT_EQ(made.Get<Configured>()->seenAtCreate, 7);
  EXPECT_EQ(made.Find("part")->Get<Configured>()->seenAtCreate, 3);
}

TEST_F(LifetimeTest, TimeScaleAndFrameCapApplyToTheClock) {
  eng::Clock& clock = eng::Clock::Get();
  // The clock is shared by the whole process, so it is reset here and again at the end to keep the
  // time scale from leaking into other tests.
  clock.Reset();
  clock.SetTimeScale(0.5f);
  clock.BeginFrame(0.02);
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), 0.02f);
  EXPECT_FLOAT_EQ(clock.DeltaTime(), 0.01f);
  clock.BeginFrame(5.0);  // a stall
  EXPECT_FLOAT_EQ(clock.UnscaledDeltaTime(), eng::Clock::kMaxFrame);
  clock.SetTimeScale(0);
  clock.BeginFrame(0.016);
  EXPECT_EQ(clock.DeltaTime(), 0.0f);
  // Smoothing must not carry over movement from the earlier frames: scale 0 stops it at once.
  EXPECT_EQ(clock.SmoothDeltaTime(), 0.0f);
  clock.Reset();
}

}  // namespace

namespace {

// A second instance of a one-per-world service removes itself as it is created.
struct OnlyOne : eng::Component {
  // Outlives each world, but reads empty once its component is gone, so a later component can take
  // the place.
  static inline eng::Ref<OnlyOne> instance;
  void OnCreate() override {
    if (instance && instance.Get() != this) {
      GetWorld().DestroyImmediate(GetObject());
      // Leaving here keeps the destroyed component from registering itself as the instance.
      return;
    }
    instance = this;
  }
};

TEST_F(LifetimeTest, AComponentMayDestroyItsObjectAtOnceWhileBeingCreated) {
  world.Create("first").Add<OnlyOne>();
  // Held by handle because the object no longer exists when Add returns.
  eng::Ref<Object> second = world.Create("second");
  second->Add<OnlyOne>();  // destroyed inside Add
  EXPECT_FALSE(second);
  {
    World::Assembly assembly(world);
    Object& third = world.Create("third");
    third.Add<OnlyOne>();
    // Creation is still pending, so third is valid here. When the block ends, OnlyOne destroys the
    // object while this probe is still waiting for its own create hook.
    third.Add<Probe>("after");  // a later component of the same object
  }
  EXPECT_EQ(world.FindObject("third"), nullptr);
  world.RunFrame();
  EXPECT_TRUE(OnlyOne::instance);
  OnlyOne::instance.Reset();
}

// Many small changes between frames (components off and on, some off and on
// again before the next frame, objects deactivated, destroyed, made anew):
// every frame ticks exactly the live components, by execution order and
// then creation order.
TEST_F(LifetimeTest, TicksFollowExecutionThenCreationOrderThroughEveryChange) {
  // Order, birth number and tag are kept as copies, so they stay readable after the handles have
  // gone empty. The doomed flag is needed because a destroyed object's handle stays set until the
  // frame ends.
  struct Made {
    Ref<Object> object;
    Ref<eng::Component> probe;
    int order = 0;
    int born = 0;
    std::string tag;
    bool doomed = false;
  };
  std::vector<Made> made;
  int born = 0;
  auto make = [&] {
    // Cycles through the three classes: number 4 gives kind 1, a plain Probe tagged p4 with order
    // 0.
    const int kind = born % 3;
    const std::string tag = "p" + std::to_string(born);
    Object& o = world.Create(tag);
    eng::Component* p = nullptr;
    if (kind == 0) p = &o.Add<Early>(tag);
    if (kind == 1) p = &o.Add<Probe>(tag);
    if (kind == 2) p = &o.Add<Late>(tag);
    made.push_back({Ref<Object>(o), Ref<eng::Component>(p), kind == 0 ? -10 : kind == 1 ? 0 : 10, born++, tag});
  };
  for (int i = 0; i < 40; ++i) make();
  // A fixed seed repeats the same changes on every run, so a failing frame can be reproduced.
  std::mt19937 random(12);
  for (int frame = 0; frame < 60; ++frame) {
    const int changes = frame % 10 == 0 ? 25 : 3;
    for (int k = 0; k < changes; ++k) {
      Made& m = made[random() % made.size()];
      // Skips freed entries only. A doomed one may still be toggled, and must not tick even then.
      if (!m.probe) continue;
      switch (random() % 6) {
        case 0:
          m.probe->SetEnabled(!m.probe->Enabled());
          break;
        case 1:  // off and on again before the frame
          m.probe->SetEnabled(false);
          // Must not move the component behind others of its order: the expected list goes by
          // birth, not by last enabling.
          m.probe->SetEnabled(true);
          break;
        case 2:
          m.object->SetActive(!m.object->ActiveSelf());
          break;
        case 3:
          world.DestroyImmediate(*m.object);
          break;
        case 4:
          // May reallocate made and leave m dangling, so m must not be used after this call.
          make();
          break;
        default:
          world.Destroy(*m.object);  // no more ticks; freed at the end of the frame
          m.doomed = true;
          break;
      }
    }
    std::vector<std::tuple<int, int, std::string>> live;
    for (const Made& m : made)
      if (m.probe && m.probe->IsActiveAndEnabled() && !m.doomed) live.emplace_back(m.order, m.born, m.tag);
    // Tuples compare order first, then birth: p3 (-10, 3) goes before p1 (0, 1). Birth numbers are
    // unique, so the tag never decides.
    std::sort(live.begin(), live.end());
    std::vector<std::string> expected;
    for (const auto& [order, when, tag] : live) expected.push_back(tag + ".tick");
    // Drops the lines written by the changes above and by the previous frame.
    gLog.clear();
    world.RunFrame();
    std::vector<std::string> ticked;
    std::copy_if(gLog.begin(), gLog.end(), std::back_inserter(ticked),
                 [](const std::string& e) { return e.ends_with(".tick"); });
    ASSERT_EQ(ticked, expected) << "frame " << frame;
  }
}

}  // namespace
