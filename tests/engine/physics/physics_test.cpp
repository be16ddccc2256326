/*
 * Exercises collision queries, contact events and body motion in small scenes, each built in a
 * fresh world. The fixture places boxes and cars, then runs frames that advance the clock, tick
 * the world and step the physics, in that order. A logging component turns contact calls into
 * text, so tests can compare whole sequences. Clock and physics are singletons shared by the
 * tests, so the fixture puts their state back before each one, which also undoes a fixed step that
 * an earlier test changed.
 */
#include "engine/physics/physics.h"
#include "engine/core/clock.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/physics/rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using eng::BoxCollider;
using eng::LayerBit;
using eng::Object;
using eng::Physics;
using eng::Ray;
using eng::RayHit;
using eng::Ref;
using eng::Rigidbody;

// Records the contacts its object hears.
class ContactLog : public eng::Component {
 public:
  // Oldest first, one entry for each call, such as "begin b" with the other object's name.
  std::vector<std::string> events;

 protected:
  void OnContactBegin(Object& other) override { events.push_back("begin " + other.Name()); }
  void OnContactEnd(Object& other) override { events.push_back("end " + other.Name()); }
};

class PhysicsTest : public ::testing::Test {
 protected:
  eng::World world;

  void SetUp() override {
    eng::Clock::Get().Reset();
    eng::Clock::Get().SetFixedDeltaTime(0.02f);
    Physics::Get().SetGravity({0, -9.81f, 0});
    // Time left over from an earlier test would otherwise bring the first step of this one
    // forward.
    Physics::Get().ClearAccumulator();
  }
  void TearDown() override { eng::Clock::Get().Reset(); }

  // The box is centred on its object, so size 1 at z 5 spans 4.5 to 5.5. It has no rigidbody;
  // tests that need a moving body add one.
  Object& Box(const std::string& name, glm::vec3 at, int layer = 0, glm::vec3 size = glm::vec3(1)) {
    Object& o = world.Create(name);
    o.SetLayer(layer);
    o.GetTransform().SetPosition(at);
    o.Add<BoxCollider>().SetSize(size);
    return o;
  }
  // A kinematic trigger that logs its contacts. Unrotated, two cars overlap while their centres
  // are less than 4 apart in x, 2 in y and 12 in z.
  Object& Car(const std::string& name, glm::vec3 at) {
    Object& o = world.Create(name);
    o.GetTransform().SetPosition(at);
    auto& box = o.Add<BoxCollider>();
    box.SetSize({4, 2, 12});
    box.SetTrigger(true);
    o.Add<Rigidbody>().SetKinematic(true);
    o.Add<ContactLog>();
    return o;
  }
  // One frame of the loop: ticks, then the physics step.
  void Frame(double seconds = 1.0 / 60) {
    eng::Clock::Get().BeginFrame(seconds);
    world.RunFrame();
    // Comes last so that the physics sees what the ticks moved or destroyed in this same frame.
    Physics::Get().Step();
  }
};

TEST_F(PhysicsTest, RayByLayerMaskTakesTheNearestOfThoseLayers) {
  Box("near8", {0, 0, 5}, 8);
  Box("mid9", {0, 0, 10}, 9);
  Object& far8 = Box("far8", {0, 0, 15}, 8);
  // The direction has length 2, yet the distance expected below is 4.5, the near face of the box
  // at z 5. Raycast thus measures in world units, while RayPlane counts direction lengths.
  Ray ray{{0, 0, 0}, {0, 0, 2}};
  RayHit hit;
  ASSERT_TRUE(Physics::Raycast(ray, hit));
  EXPECT_EQ(hit.object->Name(), "near8");
  EXPECT_NEAR(hit.distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.point.z, 4.5f, 1e-3f);
  EXPECT_NEAR(hit.normal.z, -1, 1e-3f);

  // near8 stands in front but is not on layer 9, so the mask has to be applied before the nearest
  // hit is chosen.
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100, LayerBit(9)));
  EXPECT_EQ(hit.object->Name(), "mid9");
  EXPECT_FALSE(Physics::Raycast(ray, hit, 100, LayerBit(3)));
  EXPECT_FALSE(Physics::Raycast(ray, hit, 4, LayerBit(8)));  // too short

  // The hits are expected nearest first, and each box appears once.
  auto all = Physics::RaycastAll(ray, 100, LayerBit(8));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0].object->Name(), "near8");
  EXPECT_EQ(all[1].object->Name(), "far8");
  EXPECT_EQ(Physics::RaycastAll(ray).size(), 3u);

  // A layer change and an inactive object are seen by the next query.
  world.FindObject("near8")->SetActive(false);
  far8.SetLayer(9);
  ASSERT_TRUE(Physics::Raycast(ray, hit, 100, LayerBit(8) | LayerBit(9)));
  EXPECT_EQ(hit.object->Name(), "mid9");
  // near8 is inactive and far8 has moved to layer 9, which leaves nothing on layer 8.
  EXPECT_EQ(Physics::RaycastAll(ray, 100, LayerBit(8)).size(), 0u);
}

TEST_F(PhysicsTest, RayAgainstOneColliderIgnoresTheRest) {
  Box("front", {0, 0, 5});
  // Size 2 at z 10 puts the near face at 9 and the sides at x -1 and 1. So the ray from x 5
  // misses, and a limit of 8 ends before the face.
  Object& back = Box("back", {0, 0, 10}, 0, {2, 2, 2});
  RayHit hit;
  ASSERT_TRUE(back.Get<BoxCollider>()->Raycast({{0, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_NEAR(hit.distance, 9, 1e-3f);
  EXPECT_EQ(hit.object->Name(), "back");
  EXPECT_FALSE(back.Get<BoxCollider>()->Raycast({{5, 0, 0}, {0, 0, 1}}, hit));
  EXPECT_FALSE(back.Get<BoxCollider>()->Raycast({{0, 0, 0}, {0, 0, 1}}, hit, 8));

  // The play area: a mesh collider made of two triangles at height 2.
  Object& ground = world.Create("ground");
  eng::MeshData quad;
  quad.positions = {{-50, 2, -50}, {50, 2, -50}, {50, 2, 50}, {-50, 2, 50}};
  quad.indices = {0, 2, 1, 0, 3, 2};
  ground.Add<eng::MeshCollider>().SetMesh(quad);
  // From height 30 down to the mesh at 2 makes 28. The later ray at x 80 passes outside the mesh,
  // which ends at 50.
  ASSERT_TRUE(ground.Get<eng::MeshCollider>()->Raycast({{20, 30, -7}, {0, -1, 0}}, hit));
  EXPECT_NEAR(hit.point.y, 2, 1e-3f);
  EXPECT_NEAR(hit.distance, 28, 1e-3f);
  EXPECT_FALSE(ground.Get<eng::MeshCollider>()->Raycast({{80, 30, 0}, {0, -1, 0}}, hit));
}

TEST(RayPlane, DistanceAlongTheRay) {
  struct Case {
    Ray ray;
    bool hits;
    float distance;
  };
  // A plane behind the origin still counts as a hit, with a negative distance, so a caller who
  // wants only what lies ahead must check the sign. In the second case (2 - 10) / -2 gives 4.
  const Case cases[] = {
      {{{0, 10, 0}, {0, -1, 0}}, true, 8},  // straight down onto y = 2
      {{{0, 10, 0}, {0, -2, 0}}, true, 4},  // distance counts direction lengths
      {{{3, 0, 1}, {0, 1, 0}}, true, 2},    // from below
      {{{0, 10, 0}, {0, 1, 0}}, true, -8},  // plane behind the ray
      {{{0, 10, 0}, {1, 0, 0}}, false, 0},  // parallel
      {{{0, 10, 0}, {1, -1, 0}}, true, 8},  // slanted
  };
  for (const Case& c : cases) {
    // No case expects -1, so the parallel one shows that the distance is set to 0 even when the
    // result is false.
    float d = -1;
    EXPECT_EQ(eng::RayPlane(c.ray, {0, 2, 0}, {0, 1, 0}, d), c.hits);
    EXPECT_FLOAT_EQ(d, c.distance);
  }
}

TEST_F(PhysicsTest, OverlapSphereFindsTouchingCollidersOfItsLayers) {
  Box("inside", {0, 0, 0}, 11);
  Box("edge", {3.4f, 0, 0}, 11);  // its near face at 2.9, within radius 3
  // Its near face is at z 3.5, beyond the radius of 3.
  Box("outside", {0, 0, 4}, 11);
  Box("otherLayer", {0, 1, 0}, 16);
  auto names = [](const std::vector<Ref<eng::Collider>>& found) {
    std::vector<std::string> out;
    for (auto& c : found) out.push_back(c->GetObject().Name());
    return out;
  };
  // Whole lists are compared, so the order counts too: here it is the order in which the boxes
  // were created.
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3, LayerBit(11))), (std::vector<std::string>{"inside", "edge"}));
  EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 0}, 3)), (std::vector<std::string>{"inside", "edge", "otherLayer"}));
  EXPECT_TRUE(Physics::OverlapSphere({100, 0, 0}, 3).empty());
}

TEST_F(PhysicsTest, KinematicTriggersReportOneBeginAndOneEnd) {
  Object& a = Car("a", {0, 0, 0});
  Object& b = Car("b", {10, 0, 0});
  // The six frames of this test add up to 0.1 s, so no fixed step of 0.3 s falls due.
  eng::Clock::Get().SetFixedDeltaTime(0.3f);  // contacts must not wait for a step
  Frame();
  auto& logA = a.Get<ContactLog>()->events;
  auto& logB = b.Get<ContactLog>()->events;
  EXPECT_TRUE(logA.empty());

  // The centres are now 3 apart in x and 2 in z, inside the limits of 4 and 12. The next move
  // keeps them overlapping, so it must not bring a second begin.
  b.GetTransform().SetPosition({3, 0, 2});
  Frame();
  EXPECT_EQ(logA, (std::vector<std::string>{"begin b"}));
  EXPECT_EQ(logB, (std::vector<std::string>{"begin a"}));
  b.GetTransform().SetPosition({2, 0, 3});
  Frame();
  Frame();
  EXPECT_EQ(logA.size(), 1u);

  b.GetTransform().SetPosition({20, 0, 0});
  Frame();
  EXPECT_EQ(logA, (std::vector<std::string>{"begin b", "end b"}));
  EXPECT_EQ(logB, (std::vector<std::string>{"begin a", "end a"}));
  Frame();
  EXPECT_EQ(logA.size(), 2u);
}

TEST_F(PhysicsTest, ObjectDestroyedWhileTouchingLeavesQuietly) {
  Object& a = Car("a", {0, 0, 0});
  Object& b = Car("b", {1, 0, 0});
  Frame();
  ASSERT_EQ(a.Get<ContactLog>()->events.size(), 1u);
  // The plain reference b is unusable once the object is destroyed; the Ref can still be asked and
  // then tests false.
  Ref<Object> gone(b);
  world.Destroy(b);
  Frame();  // destroyed at the end of this frame's ticks
  Frame();
  EXPECT_FALSE(gone);
  // At x 1 this ray would cross both cars, since a spans -2 to 2 and b spanned -1 to 3. A single
  // hit shows that b's collider went with it.
  auto hits = Physics::RaycastAll({{1, 10, 0}, {0, -1, 0}});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].object->Name(), "a");
  Car("c", {0, 0, 1});
  Frame();
  // Only the last entry is compared, so the test leaves open whether a hears an end for the
  // destroyed b.
  EXPECT_EQ(a.Get<ContactLog>()->events.back(), "begin c");

  world.DestroyImmediate(a);  // straight from the middle of a contact
  Frame();
}

TEST_F(PhysicsTest, FreeBodyFallsUnderGravityAndExplosionPushesItAway) {
  Object& o = Box("wreck", {5, 0, 0});
  auto& body = o.Add<Rigidbody>();
  body.SetMass(10);
  for (int i = 0; i < 60; ++i) Frame();  // one second
  float fallen = -o.GetTransform().Position().y;
  // Half of 9.81 times one second squared is about 4.9; the tolerance leaves room for the error of
  // moving in steps of 0.02 s.
  EXPECT_NEAR(fallen, 0.5f * 9.81f, 0.5f);
  EXPECT_LT(body.Velocity().y, -9);

  body.SetUseGravity(false);
  body.SetVelocity({0, 0, 0});
  glm::vec3 before = o.GetTransform().Position();
  // The centre lies 4 to the left at the same height, so the push goes along +x and leaves y at
  // zero.
  body.AddExplosionForce(6000, before - glm::vec3(4, 0, 0), 100);
  // One frame of 1/60 s is shorter than a 0.02 s step and may hold none; two frames together hold
  // at least one.
  Frame();
  Frame();
  glm::vec3 v = body.Velocity();
  EXPECT_GT(v.x, 5);
  EXPECT_NEAR(v.y, 0, 1e-3f);
  Frame();
  EXPECT_GT(o.GetTransform().Position().x, before.x);
  // Out of range: nothing.
  body.SetVelocity({0, 0, 0});
  body.AddExplosionForce(6000, before + glm::vec3(500, 0, 0), 100);
  Frame();
  EXPECT_EQ(body.Velocity(), glm::vec3(0));
}

TEST_F(PhysicsTest, TurningFreeClearsTheStepAccumulator) {
  eng::Clock::Get().SetFixedDeltaTime(0.3f);
  Object* made = nullptr;
  {
    eng::World::Assembly assembly(world);  // kinematic from the very start
    made = &Car("car", {0, 0, 0});
  }
  Object& o = *made;
  auto& body = *o.Get<Rigidbody>();
  Frame(0.1);
  Frame(0.1);  // 0.2 s waiting in the accumulator
  // Uncleared, the 0.2 s waiting here would reach 0.3 s in the next frame and the body would
  // already fall. Cleared, the count starts again from zero.
  body.SetKinematic(false);
  body.SetUseGravity(true);
  Frame(0.1);
  Frame(0.1);
  EXPECT_EQ(o.GetTransform().Position().y, 0.0f);  // 0.2 s since the switch: no step yet
  Frame(0.1);
  // Three frames come to 0.3 s, where rounding decides whether the step is due; the fourth puts it
  // past doubt.
  Frame(0.1);
  EXPECT_LT(o.GetTransform().Position().y, 0.0f);
}

TEST_F(PhysicsTest, FreeTriggersFallThroughSolidsLandOnThem) {
  Box("ground", {0, -1, 0}, 0, {20, 1, 20});
  Object& solid = Box("solid", {-3, 1, 0});
  Object& ghost = Box("ghost", {3, 1, 0});
  ghost.Get<BoxCollider>()->SetTrigger(true);
  solid.Add<Rigidbody>();
  ghost.Add<Rigidbody>();
  // Two seconds of free fall cover about 19.6 units, so the ghost ends far below -5 unless
  // something holds it.
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(solid.GetTransform().Position().y, 0, 0.1f);  // resting on the ground's top at -0.5
  EXPECT_LT(ghost.GetTransform().Position().y, -5);
}

TEST_F(PhysicsTest, CollidersFollowAMovedParent) {
  Object& parent = world.Create("parent");
  Object& child = world.Create("child", &parent.GetTransform());
  child.GetTransform().SetLocalPosition({0, 0, 2});
  child.Add<BoxCollider>().SetCentre({0, 0, 1});
  RayHit hit;
  // The child sits at z 2 and its collider's centre 1 further on, hence z 3.
  Ray down{{0, 10, 3}, {0, -1, 0}};
  ASSERT_TRUE(Physics::Raycast(down, hit));

  parent.GetTransform().SetPosition({20, 0, 0});
  parent.GetTransform().SetEulerAngles({0, 90, 0});  // local +z now points along world +x
  parent.GetTransform().SetLocalScale({2, 2, 2});
  EXPECT_FALSE(Physics::Raycast(down, hit));
  // Scale applies to both offsets: 20 + 2 * (2 + 1) = 26 along x. The doubled box spans 25 to 27,
  // so 26.9 hits and 27.1 misses.
  ASSERT_TRUE(Physics::Raycast({{26, 10, 0}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.object->Name(), "child");
  EXPECT_NEAR(hit.point.y, 1, 1e-3f);  // scaled box: half height 1
  EXPECT_TRUE(Physics::Raycast({{26.9f, 10, 0}, {0, -1, 0}}, hit));
  EXPECT_FALSE(Physics::Raycast({{27.1f, 10, 0}, {0, -1, 0}}, hit));
}

TEST_F(PhysicsTest, RayAgainstOneMovedColliderUsesItsCurrentPlace) {
  Object& parent = world.Create("parent");
  Object& child = world.Create("child", &parent.GetTransform());
  child.GetTransform().SetLocalPosition({0, 0, 2});
  auto& box = child.Add<BoxCollider>();
  box.SetCentre({0, 0, 1});
  RayHit hit;
  ASSERT_TRUE(box.Raycast({{0, 10, 3}, {0, -1, 0}}, hit));
  // Neither a frame nor a scene-wide query runs between these moves and the rays below, so the
  // collider itself has to notice that its parent moved.
  parent.GetTransform().SetPosition({20, 0, 0});
  parent.GetTransform().SetEulerAngles({0, 90, 0});
  parent.GetTransform().SetLocalScale({2, 2, 2});
  struct Case {
    glm::vec3 origin, direction;
    float maxDistance;
    bool hits;
  };
  // The top is at y 1, 9 below the origin at 10, so a limit of 8.9 falls short and 9.1 reaches it.
  // The last two start beside the box and differ only in pointing towards it or away.
  for (const Case& c : {Case{{0, 10, 3}, {0, -1, 0}, 100, false}, Case{{26.9f, 10, 0}, {0, -1, 0}, 100, true},
                        Case{{27.1f, 10, 0}, {0, -1, 0}, 100, false}, Case{{26, 10, 0}, {0, -1, 0}, 8.9f, false},
                        Case{{26, 10, 0}, {0, -1, 0}, 9.1f, true}, Case{{26, 0.5f, -30}, {0, 0, 1}, 100, true},
                        Case{{26, 0.5f, -30}, {0, 0, -1}, 100, false}}) {
    EXPECT_EQ(box.Raycast({c.origin, c.direction}, hit, c.maxDistance), c.hits) << c.origin.x << " " << c.maxDistance;
  }
}

// A ground that meets free bodies only: kinematic cars riding over it hear
// nothing of it, a wreck still lands on it and is heard, rays still find it,
// and turned back to an ordinary collider it is heard by the cars again.
TEST_F(PhysicsTest, GroundForFreeBodiesOnlyIsNotHeardByKinematicCars) {
  eng::Clock::Get().SetFixedDeltaTime(1.0f / 60);
  Object& ground = world.Create("ground");
  eng::MeshData quad;
  quad.positions = {{-50, 0, -50}, {50, 0, -50}, {50, 0, 50}, {-50, 0, 50}};
  quad.indices = {0, 2, 1, 0, 3, 2};
  auto& surface = ground.Add<eng::MeshCollider>();
  surface.SetFreeBodiesOnly(true);
  surface.SetMesh(quad);
  ground.Add<ContactLog>();
  Object& car = Car("car", {0, 0, 0});  // half under the ground
  Object& wreck = Car("wreck", {20, 0, 0});
  // It has to be solid to come to rest on the ground later. It is still kinematic here, so the
  // ground must not hear it yet.
  wreck.Get<BoxCollider>()->SetTrigger(false);
  Frame();
  Frame();
  auto& heardByGround = ground.Get<ContactLog>()->events;
  EXPECT_TRUE(car.Get<ContactLog>()->events.empty());
  EXPECT_TRUE(wreck.Get<ContactLog>()->events.empty());
  EXPECT_TRUE(heardByGround.empty());
  RayHit hit;
  ASSERT_TRUE(Physics::Raycast({{30, 10, 30}, {0, -1, 0}}, hit));
  EXPECT_EQ(hit.object->Name(), "ground");

  wreck.GetTransform().SetPosition({20, 3, 0});
  auto& body = *wreck.Get<Rigidbody>();
  body.SetKinematic(false);
  body.SetUseGravity(true);
  for (int i = 0; i < 120; ++i) Frame();
  EXPECT_NEAR(wreck.GetTransform().Position().y, 1, 0.1f);  // resting on its 2-unit box
  // Exactly one begin and no end: lying at rest must not break the contact and start it anew.
  EXPECT_EQ(wreck.Get<ContactLog>()->events, (std::vector<std::string>{"begin ground"}));
  EXPECT_EQ(heardByGround, (std::vector<std::string>{"begin wreck"}));
  EXPECT_TRUE(car.Get<ContactLog>()->events.empty());

  surface.SetFreeBodiesOnly(false);
  Frame();
  // The car has not moved since the start; the switch alone has to bring the contact about.
  EXPECT_EQ(car.Get<ContactLog>()->events, (std::vector<std::string>{"begin ground"}));
  // One begin from the wreck and one from the car, so the switch does not report the wreck again.
  EXPECT_EQ(heardByGround.size(), 2u);
}

}  // namespace
